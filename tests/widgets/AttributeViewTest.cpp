// The key-attribute table and its value cells over a small document: controls and widths by
// type, every kind of commit with its undo name, the table's refresh test and next row, and the
// names' styles.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "foundation/STime.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/FontPanel.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "widgets/AttributeView.h"
#include "widgets/MenuButton.h"
#include "widgets/ValueCellView.h"

namespace plx {
namespace {

// Exercises the key-attribute table and its value cells by changing their controls, calling the
// commit methods and reading back the note, the undo stack and the selection. The holder tells the
// table which note and which attribute names to show, so a test changes the rows by assigning new
// names and updating the table. Most tests use either a row of the fixture's table or one separate
// cell that is pointed at an attribute as needed. Dates arrive through the shared notification
// center, and work put off by the cells runs when the main queue is drained.
class Holder : public AttributeViewHolder {
public:
    Node* Viewing() const override { return note; }
    ArgList Attributes() const override { return names; }
    Node* note = nullptr;
    ArgList names;
};

// Declares one attribute for each type under test and two notes. The first note is the one shown;
// the second only supplies values that the first can be offered.
class AttributeViewTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        AttributeInfo info(doc.get());
        for (auto const& [name, type] : std::vector<std::pair<char const*, AttributeType::Type>>{
                 {"Motto", AttributeType::kString},
                 {"Shade", AttributeType::kColor},
                 {"Count", AttributeType::kNumber},
                 {"Paper", AttributeType::kFile},
                 {"Done", AttributeType::kBoolean},
                 {"Due", AttributeType::kDate},
                 {"Flavours", AttributeType::kSet},
                 {"Site", AttributeType::kURL},
                 {"Steps", AttributeType::kList},
                 {"Face", AttributeType::kFont},
                 {"Span", AttributeType::kInterval}})
            info.CreateBasicAttribute(name, "User", true, type);
        // The third argument is false here and true for the attributes above, which makes Fixed
        // the read-only one.
        info.CreateBasicAttribute("Fixed", "User", false, AttributeType::kString);
        note = Make("note");
        other = Make("other");
        other->Set("Motto", "apple");
        other->Set("Flavours", "red;green");
        holder.note = note;
        // These names fix the row numbers used below: Motto is row 0, Flavours row 1 and Done row
        // 2.
        holder.names = ArgList("Motto;Flavours;Done");
        table.resize(320, 200);
        table.SetUndoManager(&undo);
        table.SetHolder(&holder);
        table.show();
    }
    void TearDown() override {
        // The table drops its holder before the base class tears down, so it no longer reaches the
        // notes through it.
        table.SetHolder(nullptr);
        DocumentFixture::TearDown();
    }
    ValueCellView& Cell(int row) {
        ValueCellView* cell = table.ValueCell(row, platform::MakeIfNeeded::kYes);
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    // A lone cell showing the attribute of the note.
    ValueCellView& Lone(std::string const& attribute) {
        lone.ShowAttribute(attribute, note, 0, &table);
        return lone;
    }
    std::string Get(std::string const& name) { return NodeFacade(note).GetString(name); }

    Node* note = nullptr;
    Node* other = nullptr;
    Holder holder;
    // Declared before the table, which keeps a pointer to it, and so destroyed after it. The same
    // holds for the holder.
    platform::UndoManager undo;
    // Made first: the widgets below need the application.
    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    AttributeView table;
    // What the lone cell's calendar button opens now (empty: nothing).
    ValueCellView::DatePicker picker;
    // The function looks up the picker member at the time of the call, so a test can replace or
    // clear it long after the cell was built.
    ValueCellView lone{nullptr, {.date = [this](ValueCellView& cell, STime const& start) {
                           if (picker) picker(cell, start);
                       }}};
};

// What a cell should show for one attribute: which controls are present and how wide the swatch
// and side button are. A width of 0 means that the control takes no room.
struct TypeCase {
    char const* attribute;
    bool field;
    bool checkbox;
    bool menu;
    int swatch;
    int side;
};

class ValueCellTypeTest : public AttributeViewTest,
                          public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ValueCellTypeTest, ControlsAndWidths) {
    TypeCase const& c = GetParam();
    ValueCellView& cell = Lone(c.attribute);
    // The explicit hidden flag is asked, not visibility, because the lone cell is never put on
    // screen and its children would all count as invisible.
    EXPECT_EQ(!cell.Field().isHidden(), c.field);
    EXPECT_EQ(!cell.Checkbox().isHidden(), c.checkbox);
    EXPECT_EQ(cell.HasValueMenu(), c.menu);
    EXPECT_EQ(cell.SwatchWidth(), c.swatch);
    EXPECT_EQ(cell.SideButtonWidth(), c.side);
    EXPECT_EQ(!cell.SideButton().isHidden(), c.side > 0);
}

// Strings, sets and lists have a value menu, colours have a swatch, and files, dates and URLs have
// a side button. A name that was never declared gets the same controls as a string.
INSTANTIATE_TEST_SUITE_P(Types, ValueCellTypeTest,
                         ::testing::Values(TypeCase{"Motto", true, false, true, 0, 0},
                                           TypeCase{"Shade", true, false, false, 34, 0},
                                           TypeCase{"Count", true, false, false, 0, 0},
                                           TypeCase{"Paper", true, false, false, 0, 30},
                                           TypeCase{"Done", false, true, false, 0, 0},
                                           TypeCase{"Due", true, false, false, 0, 30},
                                           TypeCase{"Flavours", true, false, true, 0, 0},
                                           TypeCase{"Site", true, false, false, 0, 30},
                                           TypeCase{"Steps", true, false, true, 0, 0},
                                           TypeCase{"Face", true, false, false, 0, 0},
                                           TypeCase{"Span", true, false, false, 0, 0},
                                           TypeCase{"Undeclared", true, false, true, 0, 0}));

TEST_F(AttributeViewTest, TypedTextIsWrittenWithAnUndoRecord) {
    ValueCellView& cell = Cell(0);
    cell.Field().setText("pear");
    cell.ChangeTextValue();
    EXPECT_EQ(Get("Motto"), "pear");
    // Closing the group completes the step, so the name and the undo below concern this edit
    // alone.
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Undo Change Attribute");
    undo.Undo();
    EXPECT_EQ(Get("Motto"), "");
    // The same text again registers nothing.
    std::size_t const steps = undo.UndoCount();
    // The undo has brought back the empty text, so committing "" changes nothing and the count
    // must stay the same.
    Cell(0).Field().setText("");
    Cell(0).ChangeTextValue();
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), steps);
}

// Departure: a menu choice is compared with the stored text by its value, and a set's or list's
// choice always toggles, where the button's own title was compared before.
TEST_F(AttributeViewTest, MenuChoicesToggleSetMembersAndNormalRemovesTheOwnValue) {
    // The candidates join the members used by both notes: red and blue from here, red and green
    // from the other, each listed once.
    note->Set("Flavours", "red;blue");
    ValueCellView& cell = Lone("Flavours");
    EXPECT_EQ(cell.Candidates(), (std::set<std::string>{"blue", "green", "red"}));
    auto choose = [&](std::string const& title) {
        std::unique_ptr<ContextualMenu> menu = cell.ValueMenu().Menu();
        cell.ValueMenu().Choose(menu->IndexOf(title));
        // The cell is shown again after each choice so that the next one toggles against the
        // stored value. Choosing blue turns "red;blue" into "red", and choosing green then gives
        // "red;green".
        cell.ShowAttribute("Flavours", note, 0, &table);
    };
    choose("blue");
    EXPECT_EQ(Get("Flavours"), "red");
    choose("green");
    EXPECT_EQ(Get("Flavours"), "red;green");
    // The entry "none" stores an empty value of the note's own, while "normal" removes the own
    // value so that the inherited one applies. Both may read as empty, hence the check for an
    // immediate value.
    choose("none");
    EXPECT_EQ(Get("Flavours"), "");
    EXPECT_TRUE(NodeDefaults(note).HasImmediate("Flavours"));
    choose("normal");
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Flavours"));
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Undo Change Attribute");
}

TEST_F(AttributeViewTest, CandidatesAreGatheredOnlyWhenAsked) {
    ValueCellView& cell = Lone("Motto");
    // Showing the cell must not search the document for values. The menu's list is still empty
    // here, and apple, which only the other note holds, turns up once a completion is asked for.
    EXPECT_TRUE(cell.ValueMenu().Candidates().Values().empty());
    EXPECT_EQ(cell.Completions("ap"), (std::vector<std::string>{"apple"}));
    // Only the part after the last semicolon is completed, so "gr" finds green while blue is left
    // alone. A number gets no completions.
    EXPECT_EQ(Lone("Flavours").Completions("blue; gr"), (std::vector<std::string>{"green"}));
    EXPECT_EQ(Lone("Count").Completions("1"), (std::vector<std::string>{}));
}

struct TruthCase {
    char const* text;
    bool checked;
};

class ValueCellTruthTest : public AttributeViewTest,
                           public ::testing::WithParamInterface<TruthCase> {};

TEST_P(ValueCellTruthTest, CheckboxReadsTheText) {
    ValueCellView& cell = Lone("Done");
    // The text is put into the cell directly and nothing is stored in the note, so this tests only
    // how the checkbox reads it.
    cell.SetLabel(GetParam().text);
    EXPECT_EQ(cell.Checkbox().isChecked(), GetParam().checked);
}

// The empty text, "0", "false" and "never" leave the box clear. Other text ticks it, even a word
// with no truth value of its own such as "anything".
INSTANTIATE_TEST_SUITE_P(Texts, ValueCellTruthTest,
                         ::testing::Values(TruthCase{"never", false}, TruthCase{"0", false},
                                           TruthCase{"false", false}, TruthCase{"", false},
                                           TruthCase{"true", true}, TruthCase{"yes", true},
                                           TruthCase{"anything", true}));

TEST_F(AttributeViewTest, CheckboxAndColourCommitWithUndo) {
    ValueCellView& done = Cell(2);
    done.Checkbox().setChecked(true);
    done.ChangeBoolean();
    EXPECT_TRUE(NodeFacade(note).GetBoolean("Done"));

    ValueCellView& shade = Lone("Shade");
    platform::ColorPanel::Shared().OpenFor(shade.Swatch());
    // The panel works with 16 bits per channel and the note stores 8, so 0x1111, 0x2222 and 0x3333
    // become "#112233".
    platform::ColorPanel::Shared().Pick(platform::WellColor{0x1111, 0x2222, 0x3333, 1});
    platform::ColorPanel::Shared().Close();
    EXPECT_EQ(Get("Shade"), "#112233");
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Undo Change Attribute");
    // No group was closed between the two commits, so they form one step and a single undo takes
    // back both the colour and the tick.
    undo.Undo();
    EXPECT_EQ(Get("Shade"), "");
    EXPECT_FALSE(NodeFacade(note).GetBoolean("Done"));
}

// Departure: a drop without a file URL registers no undo step.
TEST_F(AttributeViewTest, ADroppedFileIsStoredUnderTheHomeFolderAsTilde) {
    ValueCellView& paper = Lone("Paper");
    // A web address is not a file, so the drop is refused and no undo step may remain.
    EXPECT_FALSE(paper.PerformDrop("https://example.com/a.txt"));
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
    std::string const inside = QDir::homePath().toStdString() + "/docs/a b.txt";
    // The URL carries the space as %20 and keeps its slashes. The stored path is decoded again and
    // has the home folder replaced by a tilde, whereas the path outside the home folder further
    // down is kept whole.
    EXPECT_TRUE(paper.PerformDrop(
        "file://" + QUrl::toPercentEncoding(QString::fromStdString(inside), "/").toStdString()));
    EXPECT_EQ(Get("Paper"), "~/docs/a b.txt");
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Undo Drop File");
    EXPECT_TRUE(paper.PerformDrop("file:///elsewhere/b.txt"));
    EXPECT_EQ(Get("Paper"), "/elsewhere/b.txt");
    EXPECT_FALSE(Lone("Motto").PerformDrop("file:///elsewhere/b.txt"));
}

TEST_F(AttributeViewTest, AFontEditKeepsTheRowAndFilesNoUndo) {
    holder.names = ArgList("Motto;Face");
    table.Update();
    table.SelectRow(1);
    // The asker answers in place of the font dialog, which would otherwise wait for a user. It is
    // shared by the whole process, so it is cleared again right after the edit.
    platform::FontPanel::SetAsker([](QFont const&, QWidget*) -> std::optional<QFont> {
        return QFont(QStringLiteral("Serif"));
    });
    Cell(1).Edit();
    platform::FontPanel::SetAsker({});
    EXPECT_EQ(Get("Face"), QFont(QStringLiteral("Serif")).family().toStdString());
    EXPECT_EQ(table.SelectedRow(), 1);
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
}

// Departures: the side button's enabled state is set for every type (a reused cell kept the
// state of its last URL); a read-only value is selectable, not editable.
TEST_F(AttributeViewTest, SideButtonsAndReadOnlyFields) {
    EXPECT_FALSE(Lone("Site").SideButton().isEnabled());
    note->Set("Site", "https://example.com/");
    EXPECT_TRUE(Lone("Site").SideButton().isEnabled());
    // A reused cell showing a date has its button on again.
    EXPECT_TRUE(Lone("Due").SideButton().isEnabled());
    std::unique_ptr<QMenu> menu = Lone("Paper").FileButtonMenu();
    // The first entry of the file menu is disabled here, while Paper has no value.
    EXPECT_FALSE(menu->actions().front()->isEnabled());
    ValueCellView& fixed = Lone("Fixed");
    // This has to be checked before the next call, which points the same cell at Motto.
    EXPECT_TRUE(fixed.Field().isReadOnly());
    EXPECT_FALSE(Lone("Motto").Field().isReadOnly());
}

// Departures: the date went to whatever note the reused cell showed when it arrived; a chosen
// date filed no undo step and so was neither undone nor marked for saving.
TEST_F(AttributeViewTest, ADateGoesToTheNoteTheCellShowedWhenThePopoverOpened) {
    ValueCellView* opened = nullptr;
    // The picker only notes which cell asked and shows nothing. The date is delivered later by
    // posting the notification by hand.
    picker = [&](ValueCellView& cell, STime const&) { opened = &cell; };
    ValueCellView& cell = Lone("Due");
    cell.Calendar();
    // The function holds a reference to a local variable, and the member outlives this test's
    // body, so it is cleared once it has been used.
    picker = {};
    ASSERT_EQ(opened, &cell);
    // The cell now shows the other note, as a reused cell would. The date must still go to the
    // note that was shown when the popover opened.
    cell.ShowAttribute("Due", other, 0, &table);
    STime const day(3, 14, 2026);
    platform::NotificationCenter::Default().Post(platform::Notification{
        ValueCellView::kDatePicked, &cell, {{"seconds", int64_t(day.SecondsSince1970())}}});
    EXPECT_TRUE(NodeFacade(note).GetDate("Due") == day);
    EXPECT_TRUE(NodeFacade(other).GetDate("Due").IsNever());
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Undo Change Attribute");
    undo.Undo();
    EXPECT_TRUE(NodeFacade(note).GetDate("Due").IsNever());
    // A notification without seconds brings no date and only reports the close. Draining the queue
    // lets the cell finish its listening before the test ends.
    platform::NotificationCenter::Default().Post(
        platform::Notification{ValueCellView::kDatePicked, &cell, {}});
    platform::MainQueue::Get().RunUntilIdle();
}

TEST_F(AttributeViewTest, ADateForANoteTheDocumentNoLongerHoldsIsDropped) {
    picker = [](ValueCellView&, STime const&) {};
    ValueCellView& cell = Lone("Due");
    cell.Calendar();
    picker = {};
    doc->RemoveNode(note);
    platform::NotificationCenter::Default().Post(
        platform::Notification{ValueCellView::kDatePicked,
                               &cell,
                               {{"seconds", int64_t(STime(3, 14, 2026).SecondsSince1970())}}});
    // The note is put back so that its value can be read in the document again, and it must show
    // that the date was never written.
    doc->AddNode(note);
    EXPECT_TRUE(NodeFacade(note).GetDate("Due").IsNever());
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
}

// The close of one opening, heard after the cell opened the popover again, leaves the new
// opening listening.
TEST_F(AttributeViewTest, AStaleCloseLeavesTheNextOpeningListening) {
    picker = [](ValueCellView&, STime const&) {};
    ValueCellView& cell = Lone("Due");
    cell.Calendar();
    platform::NotificationCenter::Default().Post(
        platform::Notification{ValueCellView::kDatePicked, &cell, {}});
    // The second opening comes before the queue is drained, so whatever the first close left there
    // runs late. It must not end the listening that this call has just begun.
    cell.Calendar();
    picker = {};
    platform::MainQueue::Get().RunUntilIdle();
    STime const day(3, 14, 2026);
    platform::NotificationCenter::Default().Post(platform::Notification{
        ValueCellView::kDatePicked, &cell, {{"seconds", int64_t(day.SecondsSince1970())}}});
    EXPECT_TRUE(NodeFacade(note).GetDate("Due") == day);
}

// Each table's date cells open the popover that table was made with, and one made without opens
// none, whatever other tables there are.
TEST_F(AttributeViewTest, EachTablesDateCellsOpenItsOwnPicker) {
    holder.names = ArgList("Due");
    std::vector<std::string> opened;
    AttributeView first(nullptr,
                        {.date = [&](ValueCellView&, STime const&) { opened.push_back("first"); }});
    AttributeView second(
        nullptr, {.date = [&](ValueCellView&, STime const&) { opened.push_back("second"); }});
    AttributeView none;
    // The tables are used in a different order from the one they were made in, so a picker shared
    // between them would show up in the list. The table without a picker adds no entry.
    for (AttributeView* each : {&second, &none, &first}) {
        each->resize(320, 200);
        each->SetHolder(&holder);
        each->show();
        ValueCellView* cell = each->ValueCell(0, platform::MakeIfNeeded::kYes);
        ASSERT_NE(cell, nullptr);
        cell->Calendar();
        each->SetHolder(nullptr);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"second", "first"}));
}

TEST_F(AttributeViewTest, EachTablesFileCellsChooseThroughItsOwnChooser) {
    holder.names = ArgList("Paper");
    std::vector<std::string> asked;
    auto chooser = [&asked](std::string const& who) {
        // The name is copied into the chooser, which runs long after this call has returned, while
        // the list of callers is shared by reference.
        return [&asked, who](ValueCellView&) {
            asked.push_back(who);
            return "/chosen/" + who + ".txt";
        };
    };
    AttributeView first(nullptr, {.file = chooser("first")});
    AttributeView second(nullptr, {.file = chooser("second")});
    for (AttributeView* each : {&second, &first}) {
        each->resize(320, 200);
        each->SetHolder(&holder);
        each->show();
        ValueCellView* cell = each->ValueCell(0, platform::MakeIfNeeded::kYes);
        ASSERT_NE(cell, nullptr);
        cell->BrowseFile();
        // Checked inside the loop because both tables write to the same note: the second chooser's
        // path is overwritten when the first one's turn comes.
        EXPECT_EQ(Get("Paper"), "/chosen/" + asked.back() + ".txt");
        each->SetHolder(nullptr);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"second", "first"}));
}

TEST_F(AttributeViewTest, AnEditMovesToTheNextRowWrappingButNotInAOneRowTable) {
    // Row 2 is the last of three, so the step after the commit wraps round to row 0. With a single
    // row there is nowhere else to go and the selection stays.
    table.SelectRow(2);
    Cell(2).Checkbox().setChecked(true);
    Cell(2).ChangeBoolean();
    EXPECT_EQ(table.SelectedRow(), 0);
    holder.names = ArgList("Motto");
    table.Update();
    table.SelectRow(0);
    Cell(0).Field().setText("x");
    Cell(0).ChangeTextValue();
    EXPECT_EQ(table.SelectedRow(), 0);
}

TEST_F(AttributeViewTest, NeedsUpdateFollowsTheListTheValuesAndEdits) {
    EXPECT_FALSE(table.NeedsUpdate());
    // The note is changed behind the table's back, so the table can notice only by comparing what
    // it shows with what is stored.
    note->Set("Motto", "changed");
    EXPECT_TRUE(table.NeedsUpdate());
    table.UpdateIfNeeded();
    EXPECT_FALSE(table.NeedsUpdate());
    holder.names = ArgList("Motto;Flavours;Done;Count");
    EXPECT_TRUE(table.NeedsUpdate());
    table.UpdateIfNeeded();
    EXPECT_EQ(table.NumberOfRows(), 4);
    // While a value is edited, another order of the same size leaves the table alone.
    holder.names = ArgList("Flavours;Motto;Done;Count");
    Cell(0).Field().setFocus();
    // The focus events are sent by hand because Qt delivers them only to an active window, which a
    // test run may not have.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&Cell(0).Field(), &in);
    ASSERT_TRUE(Cell(0).IsEditing());
    EXPECT_FALSE(table.NeedsUpdate());
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&Cell(0).Field(), &out);
    // A date shown in another format than it is stored asks every time.
    note->Set("Due", "2026-03-14");
    // With this format the cell shows just the year, 2026, which never equals the stored text, so
    // the comparison reports a difference on each call.
    note->Set("KeyAttributeDateFormat", "yyyy");
    holder.names = ArgList("Due");
    table.Update();
    EXPECT_TRUE(table.NeedsUpdate());
    EXPECT_TRUE(table.NeedsUpdate());
}

TEST_F(AttributeViewTest, NamesAreBoldGreyOrRegular) {
    // Motto now has a value of the note's own and is bold. Flavours has one only in the other
    // note, so here it counts as inherited, and Fixed is grey because it is read-only.
    note->Set("Motto", "own");
    holder.names = ArgList("Motto;Flavours;Fixed");
    table.Update();
    AttributeCellView* own = table.NameCell(0, platform::MakeIfNeeded::kYes);
    AttributeCellView* inherited = table.NameCell(1, platform::MakeIfNeeded::kYes);
    AttributeCellView* fixed = table.NameCell(2, platform::MakeIfNeeded::kYes);
    ASSERT_TRUE(own && inherited && fixed);
    EXPECT_TRUE(own->font().bold());
    EXPECT_FALSE(inherited->font().bold());
    // The colour it paints with: in the table's viewport a label paints with the text role
    // unless told otherwise.
    EXPECT_EQ(fixed->palette().color(fixed->foregroundRole()), QColor(0x99, 0x99, 0x99));
    EXPECT_NE(inherited->palette().color(inherited->foregroundRole()), QColor(0x99, 0x99, 0x99));
    // A row beyond the table's three answers with an empty name.
    EXPECT_EQ(table.ChosenAttribute(7), "");
}

TEST_F(AttributeViewTest, UseInheritedValueRemovesTheOwnValue) {
    note->Set("Motto", "own");
    table.Update();
    table.SelectRow(0);
    EXPECT_TRUE(table.AttributeIsEditable());
    table.UseInheritedValue();
    EXPECT_FALSE(NodeDefaults(note).HasImmediate("Motto"));
}

TEST_F(AttributeViewTest, SelectingARowAnnouncesIt) {
    int heard = 0;
    auto const id = platform::NotificationCenter::Default().AddObserver(
        AttributeView::kSelectedValue, [&](platform::Notification const& notification) {
            // The center is shared by all tables, so the sender is compared and only this table's
            // announcements are counted.
            if (notification.object == &table) ++heard;
        });
    table.ClickRow(1);
    // The observer refers to a local counter and the center outlives the test, so it has to be
    // removed here.
    platform::NotificationCenter::Default().RemoveObserver(id);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(Cell(1).ValueMenu().Revealed());
}

TEST_F(AttributeViewTest, ValueCellsLookAsBefore) {
    note->Set("Motto", "own text");
    note->Set("Shade", "#336699");
    note->Set("Done", "true");
    note->Set("Site", "https://example.com/");
    holder.names = ArgList("Motto;Shade;Done;Site;Due;Fixed");
    // Gives room for six rows of 22 and 4 more, 136 in height, so that the picture includes the
    // last row.
    table.resize(320, 6 * 22 + 4);
    table.Update();
    QImage const shot = table.grab().toImage();
    test::ExpectLooksLike(shot, test::FixturePicture("widgets", "value_cells"));
}

}  // namespace
}  // namespace plx
