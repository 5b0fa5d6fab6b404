/*
 * Drives attribute browser cells through a real table widget and checks what they show, what they
 * post when edited and how they are reused. Notes go into a document, the model groups them into
 * rows, and the table asks its source for a cell per row and column, each filled by the policy its
 * column type selects. Edits travel back the other way: a cell posts a notification, an observer
 * reads the cell's values into an edit, and the model applies it to the note. Tests add their
 * notes first and then show the rows, so the header of the first group is row 0 and its first note
 * is row 1.
 */
#include "browser/PlxCellViewMaker.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "attributes/AttributeType.h"
#include "browser/BrowserFixture.h"
#include "browser/FakeBrowserController.h"
#include "browser/PlxAttributeBrowserCellView.h"
#include "browser/PlxAttributeBrowserCellViewPolicy.h"
#include "mapdraw/PlxIconView.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/CellTable.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/Workspace.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using Cell = PlxAttributeBrowserCellView;

// Hands the table browser cells as the browser's table delegate does: a group row has one cell,
// in the first column, made without a column.
class BrowserCells : public platform::CellTableSource {
public:
    // The model and the center are held by reference, not owned, so both must outlive this source.
    BrowserCells(PlxAttributeBrowserModel& model, platform::NotificationCenter& center)
        : model_(model), center_(center) {}
    int NumberOfRows(platform::CellTable&) override { return int(model_.Rows()); }
    std::unique_ptr<QWidget> ViewFor(platform::CellTable& table, std::string const& column,
                                     int row) override {
        // Without this check a group row would get a cell in each of the table's columns. For a
        // group row the first column yields a cell made with an empty column name, and every other
        // column yields null.
        bool const group = model_.IsGroupRow(row);
        if (group && column != Cell::kFirstColumn) return nullptr;
        PlxCellViewMaker maker(table, group ? std::string() : column, row, &model_);
        // The center is set before the cell is made, so that the cell's notifications reach the
        // test's own center, where the edit tests observe them.
        maker.SetNotificationCenter(&center_);
        return maker.RecycleOrMakeView();
    }

private:
    PlxAttributeBrowserModel& model_;
    platform::NotificationCenter& center_;
};

class CellViewTest : public test::BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        test::WidgetApplication();
        // The extra attributes cover the types needed by the policy cases: one each of boolean,
        // color, URL and list. They are added and sorted before the model is given its controller
        // and the table its columns.
        NodeMaker maker(doc.get());
        maker.MakeAttribute("Done", "User", true, AttributeType::kBoolean);
        maker.MakeAttribute("Shade", "User", true, AttributeType::kColor);
        maker.MakeAttribute("Link", "User", true, AttributeType::kURL);
        maker.MakeAttribute("Steps", "User", true, AttributeType::kList);
        maker.SortAttributes();
        controller.model = model.get();
        model->SetController(&controller);
        source = std::make_unique<BrowserCells>(*model, center);
        table = std::make_unique<platform::CellTable>();
        controller.table = table.get();
        // Nine columns of 90 take 810 of the 900 the table is wide, so all of them fit without
        // horizontal scrolling. The recycling test counts on nine cells to a row.
        for (char const* column : {"Name", "Kind", "Done", "Shade", "Link", "Topics", "Steps",
                                   "Score", "Due"})
            table->AddColumn(column, column, 90);
        table->SetRowHeight(20);
        table->resize(900, 300);
        table->SetSource(source.get());
        table->show();
    }
    void TearDown() override {
        // The table lets go of its source and is destroyed before the base fixture is torn down,
        // so no cell is asked for while the model's fixture is being taken apart.
        table->SetSource(nullptr);
        table.reset();
        BrowserFixture::TearDown();
    }
    // Groups by Kind and shows the rows.
    void Show() {
        // Notes must be in the document by now. The reload makes the table ask its source again,
        // as the row count has changed with the grouping.
        Browse("Kind");
        table->ReloadData();
    }
    Cell& CellAt(std::string const& column, long row) {
        // A group row has its one cell at index 0, whatever column the caller names. For other
        // rows the identifier is looked up.
        int const index = model->IsGroupRow(row) ? 0 : table->ColumnWithIdentifier(column);
        // The table is told to make the cell if it has none yet, so a test can ask for a cell that
        // has not been drawn.
        auto* cell = dynamic_cast<Cell*>(table->ViewAt(index, int(row), platform::MakeIfNeeded::kYes));
        EXPECT_NE(cell, nullptr) << column << " " << row;
        return *cell;
    }

    test::FakeBrowserController controller;
    platform::NotificationCenter center;
    // Declared after the center it refers to and before the table that uses it. Members are
    // destroyed in reverse order, so each goes before what it depends on.
    std::unique_ptr<BrowserCells> source;
    std::unique_ptr<platform::CellTable> table;
};

// --- Which policy fills which cell, and what it shows ---

struct PolicyCase {
    char const* column;
    // A type_index can be copied and compared, which lets a parameter struct carry the expected
    // class of the policy.
    std::type_index policy;
    // Which of the four elements the cell should show. Each case sets exactly one of them.
    bool text, checkbox, colorWell, tokenField;
    // Widths set aside beside the value, 0 where the cell has no icon or no URL button.
    int iconWidth, urlButtonWidth;
};

class PolicyTest : public CellViewTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyTest, ColumnTypeChoosesThePolicyAndItsElements) {
    Note("a", "Kind", "k");
    Show();
    Cell& cell = CellAt(GetParam().column, 1);
    ASSERT_NE(cell.Policy(), nullptr);
    // Bound to a reference because typeid looks up the dynamic type through a reference to a
    // polymorphic object. Applied to the pointer, it would give the pointer's static type, the
    // same for each case.
    PlxAttributeBrowserCellViewPolicy const& policy = *cell.Policy();
    EXPECT_EQ(std::type_index(typeid(policy)), GetParam().policy);
    EXPECT_EQ(cell.Row(), 1);
    EXPECT_EQ(cell.Attribute(), GetParam().column);
    // isVisibleTo asks whether the element would show if the cell did, so the answer does not
    // depend on whether the cell itself is on screen.
    EXPECT_EQ(cell.TextField().isVisibleTo(&cell), GetParam().text);
    EXPECT_EQ(cell.Checkbox().isVisibleTo(&cell), GetParam().checkbox);
    EXPECT_EQ(cell.ColorWell().isVisibleTo(&cell), GetParam().colorWell);
    EXPECT_EQ(cell.TokenField().isVisibleTo(&cell), GetParam().tokenField);
    EXPECT_FALSE(cell.GroupInfoField().isVisibleTo(&cell));
    EXPECT_EQ(cell.IconWidth(), GetParam().iconWidth);
    EXPECT_EQ(cell.UrlButtonWidth(), GetParam().urlButtonWidth);
    EXPECT_EQ(cell.GroupInfoWidth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, PolicyTest,
    ::testing::Values(
        PolicyCase{"Name", typeid(FirstColumnCellViewPolicy), true, false, false, false, 16, 0},
        PolicyCase{"Done", typeid(BooleanCellViewPolicy), false, true, false, false, 0, 0},
        PolicyCase{"Shade", typeid(ColorCellViewPolicy), false, false, true, false, 0, 0},
        PolicyCase{"Topics", typeid(ListCellViewPolicy), false, false, false, true, 0, 0},
        PolicyCase{"Steps", typeid(ListCellViewPolicy), false, false, false, true, 0, 0},
        PolicyCase{"Link", typeid(URLCellViewPolicy), true, false, false, false, 0, 16},
        // Every other type is plain text.
        PolicyCase{"Kind", typeid(PlxAttributeBrowserCellViewPolicy), true, false, false, false, 0, 0},
        PolicyCase{"Score", typeid(PlxAttributeBrowserCellViewPolicy), true, false, false, false, 0, 0},
        PolicyCase{"Due", typeid(PlxAttributeBrowserCellViewPolicy), true, false, false, false, 0, 0}),
    [](auto const& info) { return std::string(info.param.column); });

TEST_F(CellViewTest, GroupRowCellHasNoColumnAndShowsLabelAndSummary) {
    Note("a", "Kind", "k");
    Show();
    // Built directly rather than through the table, with an empty column and row 0, the same
    // arguments the source passes for a group row.
    PlxCellViewMaker maker(*table, {}, 0, model.get());
    EXPECT_EQ(maker.Identifier(), "");
    EXPECT_EQ(maker.Width(), 0);  // the table widens a group row's cell
    std::unique_ptr<Cell> cell = maker.RecycleOrMakeView();
    PlxAttributeBrowserCellViewPolicy const& policy = *cell->Policy();
    EXPECT_EQ(std::type_index(typeid(policy)), std::type_index(typeid(GroupHeaderCellViewPolicy)));
    EXPECT_EQ(cell->Attribute(), "");
    EXPECT_EQ(cell->TextField().text().toStdString(), "k");
    EXPECT_TRUE(cell->GroupInfoField().isVisibleTo(cell.get()));
    // Compared with the model's own summary for the row, so the test checks that the cell passes
    // it on and does not fix its wording.
    EXPECT_EQ(cell->GroupInfoField().text().toStdString(), model->GroupInfoForRow(0));
    EXPECT_EQ(cell->GroupInfoWidth(), 128);
    EXPECT_FLOAT_EQ(float(cell->TextField().font().pointSizeF()), 24);
}

TEST_F(CellViewTest, CellsShowTheirNotesValues) {
    Node* a = Note("a", "Kind", "k");
    NodeFacade note(a);
    note.SetBoolean("Done", true);
    // The color is stored in its string form and compared in that form below, so the check covers
    // the way from note to color well and back.
    note.Set("Shade", PColor(0, 0x3333, 0xffff).AsString());
    note.Set("Topics", "x;;New York");
    note.Set("Link", "https://example.org/");
    // The second note sets none of the attributes, so row 2 shows what an unset boolean and an
    // unset URL look like: an unticked checkbox and no URL button.
    Note("b", "Kind", "k");
    Show();
    EXPECT_EQ(CellAt("Name", 1).TextField().text(), "a");
    EXPECT_EQ(CellAt("Kind", 1).TextField().text(), "k");
    EXPECT_TRUE(CellAt("Done", 1).CheckboxValue());
    EXPECT_FALSE(CellAt("Done", 2).CheckboxValue());
    EXPECT_EQ(CellAt("Shade", 1).ColorWellValue().AsString(), PColor(0, 0x3333, 0xffff).AsString());
    // The empty item is left out, the others joined with commas.
    EXPECT_EQ(CellAt("Topics", 1).TokenField().text(), "x,New York");
    // The URL button shows only beside a URL.
    EXPECT_EQ(CellAt("Link", 1).TextField().text(), "https://example.org/");
    EXPECT_TRUE(CellAt("Link", 1).UrlButton().isVisibleTo(&CellAt("Link", 1)));
    EXPECT_FALSE(CellAt("Link", 2).UrlButton().isVisibleTo(&CellAt("Link", 2)));
}

// --- Reading list edits back ---

struct ListCase {
    // Text as it stands in the token field, in UTF-8.
    char const* typed;
    // The same items as the list value returns them, joined with semicolons.
    char const* stored;
};

class ListValueTest : public ::testing::TestWithParam<ListCase> {};

// Deliberately split at "," and ";" only, not at blanks: an item keeps its inner blanks and the
// items a cell shows come back as they were.
TEST_P(ListValueTest, TokenTextBecomesItemsJoinedWithSemicolons) {
    // Qt needs an application object before any widget is constructed, and this suite does not use
    // the fixture that sets one up.
    test::WidgetApplication();
    Cell cell;
    cell.TokenField().setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(cell.ListValue(), GetParam().stored);
}

// Items are trimmed and empty ones dropped. " x , ,y;; " splits into " x ", " ", "y", "" and " ",
// which leaves x and y, so "x;y". Text made of separators alone gives an empty value.
INSTANTIATE_TEST_SUITE_P(Texts, ListValueTest,
                         ::testing::Values(ListCase{"a,b", "a;b"}, ListCase{"a;b", "a;b"},
                                           ListCase{"New York", "New York"},
                                           ListCase{"New York, Boston", "New York;Boston"},
                                           ListCase{" x , ,y;; ", "x;y"}, ListCase{"", ""},
                                           ListCase{",;", ""}, ListCase{"k\xC3\xB6ln", "k\xC3\xB6ln"}));

// --- Edits, as the browser's controller applies them ---

// Types into a cell's field as the user does after a double click, and ends the edit.
void TypeInto(QLineEdit& field, std::string const& text) {
    // setText does not emit editingFinished, so the signal that ends an edit is emitted by hand.
    // The cell must already be in editing, since a read-only field posts nothing.
    field.setText(QString::fromStdString(text));
    emit field.editingFinished();
}

// Applies an edit notification of the given cell to the model, as the browser's controller does.
class EditTest : public CellViewTest {
protected:
    void SetUp() override {
        CellViewTest::SetUp();
        for (char const* name : {Cell::kCheckboxNotification, Cell::kColorNotification,
                                 Cell::kTextEditedNotification, Cell::kListEditedNotification,
                                 Cell::kURLNotification}) {
            // The observations are kept in the fixture so that they last through the test. Each
            // callback records the name before it applies the edit, so a test can check both which
            // notifications came and in what number.
            observations.emplace_back(center, name, [this](platform::Notification const& n) {
                posted.push_back(n.name);
                // The cast is unchecked and relies on these five notifications being posted with
                // the cell as their object.
                auto const& cell = *static_cast<Cell const*>(n.object);
                // A list edit must carry the semicolon-joined items. The token field's text has
                // commas between them, and other edits take the cell's text value.
                BrowserCellEdit const edit{cell.Attribute(), cell.Row(), cell.CheckboxValue(),
                                           cell.ColorWellValue(),
                                           n.name == Cell::kListEditedNotification
                                               ? cell.ListValue()
                                               : cell.TextValue()};
                // One branch at most runs for a notification. The URL notification has none: it is
                // recorded and leaves the model alone.
                if (n.name == Cell::kCheckboxNotification) model->BooleanEdited(edit);
                if (n.name == Cell::kColorNotification) model->ColorEdited(edit);
                if (n.name == Cell::kTextEditedNotification) model->TextEdited(edit);
                if (n.name == Cell::kListEditedNotification) model->ListEdited(edit);
            });
        }
    }
    std::vector<platform::Observation> observations;
    std::vector<std::string> posted;
};

struct EditCase {
    char const* column;
    char const* before;  // the note's value before the edit
    // Performs the user's action on the cell, including entering edit mode where the element needs
    // it.
    std::function<void(Cell&)> edit;
    char const* notification;
    char const* after;  // the note's value after it
};

class EachPolicyEditTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EachPolicyEditTest, EditPostsAndTheModelFilesAnUndo) {
    EditCase const& c = GetParam();
    Node* a = Note("a", "Kind", "k");
    NodeFacade(a).Set(c.column, c.before);
    Show();
    Cell& cell = CellAt(c.column, 1);
    c.edit(cell);
    // Comparing the whole vector requires exactly one notification, so an edit that posted twice
    // would fail. Everything runs synchronously, so the note already holds the new value on the
    // next line.
    EXPECT_EQ(posted, std::vector<std::string>{c.notification});
    EXPECT_EQ(NodeFacade(a).GetString(c.column), c.after);
    // The undo group is closed before the stack is asked, so that the edit counts as a finished
    // step that can be named and undone.
    controller.undo.CloseGroup();
    ASSERT_TRUE(controller.undo.CanUndo());
    EXPECT_EQ(controller.undo.UndoActionName(), PlxAttributeBrowserModel::UndoMessageFor(c.column));
    controller.undo.Undo();
    EXPECT_EQ(NodeFacade(a).GetString(c.column), c.before);
}

// Text, URL and list cells are put in editing first, while the checkbox and the color well act
// directly. In the Topics case the field shows "a,New York", the edit makes it "a,New York,c", and
// the note ends up with "a;New York;c". For Shade, a red of 65535 is the full 16-bit value and is
// stored as ff.
INSTANTIATE_TEST_SUITE_P(
    Policies, EachPolicyEditTest,
    ::testing::Values(
        EditCase{"Name", "a", [](Cell& cell) { cell.EditName(); TypeInto(cell.TextField(), "renamed"); },
                 Cell::kTextEditedNotification, "renamed"},
        EditCase{"Kind", "k", [](Cell& cell) { cell.EditName(); TypeInto(cell.TextField(), "j"); },
                 Cell::kTextEditedNotification, "j"},
        EditCase{"Done", "false", [](Cell& cell) { cell.Checkbox().click(); },
                 Cell::kCheckboxNotification, "true"},
        EditCase{"Shade", "#000000",
                 [](Cell& cell) { cell.ColorWell().TakeColor(platform::WellColor{65535, 0, 0, 1}); },
                 Cell::kColorNotification, "#ff0000"},
        EditCase{"Link", "https://a.example/",
                 [](Cell& cell) { cell.EditName(); TypeInto(cell.TextField(), "https://b.example/"); },
                 Cell::kTextEditedNotification, "https://b.example/"},
        // An item added to a list whose items hold blanks and semicolons.
        EditCase{"Topics", "a;New York",
                 [](Cell& cell) { cell.EditName(); TypeInto(cell.TokenField(), cell.TokenField().text().toStdString() + ",c"); },
                 Cell::kListEditedNotification, "a;New York;c"}),
    [](auto const& info) { return std::string(info.param.column); });

// Deliberately: a list edited without a change keeps its items, "a;b" is not made one item "a,b".
TEST_F(EditTest, ListEditedUnchangedKeepsItsItems) {
    Node* a = Note("a", "Kind", "k");
    NodeFacade(a).Set("Topics", "a;b");
    NodeFacade(a).Set("Steps", "New York;Boston");
    Show();
    // Both a built-in list column and one added by the fixture are tried. Ending the edit still
    // posts the field's text, "a,b" for Topics, and splitting at commas restores "a;b".
    for (char const* column : {"Topics", "Steps"}) {
        Cell& cell = CellAt(column, 1);
        cell.EditName();
        emit cell.TokenField().editingFinished();
    }
    EXPECT_EQ(NodeFacade(a).GetString("Topics"), "a;b");
    EXPECT_EQ(NodeFacade(a).GetString("Steps"), "New York;Boston");
}

TEST_F(EditTest, FieldsNotBeingEditedPostNothing) {
    Note("a", "Kind", "k");
    Show();
    Cell& cell = CellAt("Kind", 1);
    EXPECT_TRUE(cell.TextField().isReadOnly());
    // The signal can fire without an edit having begun, so the cell has to ignore it while its
    // field is read-only.
    emit cell.TextField().editingFinished();
    EXPECT_TRUE(posted.empty());
    // A cell taken back for another row is read-only again.
    cell.EditName();
    EXPECT_FALSE(cell.TextField().isReadOnly());
    cell.Setup();  // its maker has gone: nothing happens
    EXPECT_EQ(cell.Row(), 1);
    // The cell is looked up again after the reload, because the table may have put another one in
    // its place.
    table->ReloadData();
    EXPECT_TRUE(CellAt("Kind", 1).TextField().isReadOnly());
}

// --- URL cells ---

TEST_F(EditTest, URLButtonPostsAndOpensOnlyWhatTheGateAllows) {
    std::vector<std::string> opened;
    // The opener is set for the whole program and captures a local vector by reference, so it must
    // be replaced before this test returns, as the last line does.
    platform::Workspace::SetOpener([&](QUrl const& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    // Three rows for three outcomes: a web address that opens, a javascript address that is
    // refused, and an empty value with nothing to open.
    Node* a = Note("a", "Kind", "k");
    NodeFacade(a).Set("Link", "https://example.org/page");
    Node* b = Note("b", "Kind", "k");
    NodeFacade(b).Set("Link", "javascript:alert(1)");
    Note("c", "Kind", "k");
    Show();
    CellAt("Link", 1).UrlButton().click();
    EXPECT_EQ(posted, std::vector<std::string>{Cell::kURLNotification});
    EXPECT_TRUE(CellAt("Link", 1).OpenURL());
    EXPECT_FALSE(CellAt("Link", 2).OpenURL());
    EXPECT_FALSE(CellAt("Link", 3).OpenURL());
    // One entry although row 1 was both clicked and opened: the click just posts its notification,
    // and the direct call is what reaches the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"});
    platform::Workspace::SetOpener({});
}

// --- Recycling ---

TEST_F(CellViewTest, CellsAreMadeForVisibleRowsAndRecycled) {
    // 400 notes in two groups are far more than the table can show at once, about 15 rows in its
    // height of 300.
    for (int i = 0; i < 400; ++i) Note("n" + std::to_string(i), "Kind", i % 2 ? "odd" : "even");
    Show();
    int const shown = table->ViewCount();
    EXPECT_GT(shown, 0);
    // 15 rows of nine cells make 135, so the limit of 270 leaves room for rows made beyond the
    // visible ones but fails if cells were made for all 400 notes.
    EXPECT_LT(shown, 9 * 30);  // 300 points of 20-point rows, nine columns
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
    // After a jump to the middle, the count may grow by two rows of cells at most. Cells that
    // scrolled away must therefore be reused or dropped, not piled up.
    EXPECT_LE(table->ViewCount(), shown + 9 * 2);
    // A cell taken back for another row shows that row.
    int const row = table->rowAt(table->viewport()->height() / 2);
    // rowAt gives -1 where there is no row, which would make the lookups below meaningless.
    ASSERT_GE(row, 0);
    // A group row has no cell in the Kind column, so the check is skipped if one lies in the
    // middle.
    if (!model->IsGroupRow(row)) {
        // Asks for an existing cell without making one, so the test sees the cell that scrolling
        // itself put there.
        auto* cell = dynamic_cast<Cell*>(table->ViewAt(table->ColumnWithIdentifier("Kind"), row,
                                                       platform::MakeIfNeeded::kNo));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Row(), row);
        EXPECT_EQ(cell->TextField().text().toStdString(), model->TextForRow(row, "Kind"));
    }
}

}  // namespace
}  // namespace plx
