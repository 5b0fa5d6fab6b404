/*
 * Drives a real browser controller and its table over three notes in two groups with clicks, keys,
 * drops and cell edits, then checks the rows, the notes' values and the undo steps. SetUp fills
 * the document and the view state, and Open builds a controller around a TestHost and loads that
 * state into it. Tests act on the table or its cells and read back from the controller's model,
 * the notes or the host's counters. Undo event groups are closed by hand after an action so that
 * steps can be counted, and a test that changes a note directly marks the model for sorting and
 * updates before it reads the rows.
 */
#include "browser/PlxAttributeBrowserController.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "attributes/AttributeType.h"
#include "browser/BrowserFixture.h"
#include "browser/PlxAttributeBrowser.h"
#include "browser/PlxAttributeBrowserCellView.h"
#include "browser/PlxAttributeBrowserDataSource.h"
#include "browser/PlxAttributeBrowserTableDelegate.h"
#include "browser/PlxTableHeaderView.h"
#include "browser/PlxTableRowView.h"
#include "browser/PlxTableView.h"
#include "mapdraw/PlxIconView.h"
#include "mapdraw/PlxOverlayView.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"
#include "support/PixelCompare.h"
#include "support/RecordingIconPolicy.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using Controller = PlxAttributeBrowserController;
using Cell = PlxAttributeBrowserCellView;

// The window around a browser as the tests see it: an undo manager of its own, and counts of
// what the browser hands to it.
class TestHost : public IAttributeBrowserHost {
public:
    platform::UndoManager* UndoManager() const override { return &undo; }
    void UpdateViewState(IViewState const&) override { ++viewStateUpdates; }
    void ViewStateHasChanged(IViewState*) override { ++viewStateChanges; }
    void DidChangeSelection() override { ++selectionChanges; }
    // Claims every command as handled and keeps it in order of arrival, so a test can compare the
    // whole list.
    bool Perform(std::string_view command, QObject*) override {
        performed.emplace_back(command);
        return true;
    }

    // Mutable because the const accessor above hands out a non-const pointer to it.
    mutable platform::UndoManager undo;
    int viewStateUpdates = 0;
    int viewStateChanges = 0;
    int selectionChanges = 0;
    std::vector<std::string> performed;
};

// A browser on the box, grouped by Kind: "# a", alpha, beta, "# b", gamma.
class BrowserTableTest : public test::BrowserFixture {
protected:
    // The base fixture comes first because it makes the document, the box and the view state used
    // here. Under the Total summary of Score, group a has 1 + 2 = 3 and group b has 4.
    void SetUp() override {
        BrowserFixture::SetUp();
        test::WidgetApplication();
        NodeMaker maker(doc.get());
        maker.MakeAttribute("Done", "User", true, AttributeType::kBoolean);
        maker.SortAttributes();
        alpha = Note("alpha", "Kind", "a");
        beta = Note("beta", "Kind", "a");
        gamma = Note("gamma", "Kind", "b");
        NodeFacade(alpha).SetDouble("Score", 1);
        NodeFacade(beta).SetDouble("Score", 2);
        NodeFacade(gamma).SetDouble("Score", 4);
        state.SetBrowserSetting(BrowserText::kAttribute, "Kind");
        state.SetBrowserSetting(BrowserText::kSummaryAttribute, "Score");
        state.SetBrowserSetting(BrowserText::kSummaryMethod, "Total");
        // The first number of an entry is the column's width, so the four columns take 150 + 90 +
        // 90 + 75 = 405 of the 700 pixels Open gives the view.
        state.SetColumnString("Name(150;2);Kind(90;2);Score(90;2);Done(75;2);");
        browser = Open(host);
    }
    // The browsers go before the fixture is torn down, because they still refer to its view state
    // and notes. Their hosts were handed over to them, so host and secondHost must not be used
    // after this.
    void TearDown() override {
        browser.reset();
        second.reset();
        platform::UndoManager::EndEventGroups();
        BrowserFixture::TearDown();
    }

    // The controller takes ownership of the host, and made keeps a plain pointer for the test to
    // read. Calling this again with the same variable points it at the new browser's host.
    std::unique_ptr<Controller> Open(TestHost*& made, IconPolicyMaker icons = {}) {
        auto owned = std::make_unique<TestHost>();
        made = owned.get();
        auto controller = Controller::CreateBrowserFor(std::move(owned), std::move(icons));
        controller->View()->resize(700, 300);
        controller->View()->show();
        controller->ForViewState(&state);
        return controller;
    }

    PlxTableView& Table() const { return *browser->TableView(); }
    // Reads the controller's own model. The fixture's model member is a different object that Open
    // does not hand over, so the fixture's RowTexts would not show this table.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (long row = 0; row < browser->Model()->Rows(); ++row)
            rows.push_back((browser->Model()->IsGroupRow(row) ? "# " : "") +
                           browser->Model()->TextForRow(row));
        return rows;
    }
    // Makes the cell if the table has not done so yet. The result is null where the table has no
    // cell, as in the second column of a group row, or where the view is of another class.
    Cell* CellAt(int column, int row) const {
        return dynamic_cast<Cell*>(Table().ViewAt(column, row, platform::MakeIfNeeded::kYes));
    }
    // A row of this table as its drag carries it.
    std::unique_ptr<QMimeData> Dragged(std::string const& text) const {
        auto data = std::make_unique<QMimeData>();
        data->setData(Controller::kDragFlavor, QByteArray::fromStdString(text));
        return data;
    }
    // Closes the undo event group after the key, so that what the key did counts as a finished
    // step and the next action starts another.
    void Key(int key) {
        QTest::keyClick(&Table(), Qt::Key(key));
        platform::UndoManager::EndEventGroups();
    }
    // Lets what the browser queued finish, and lays the control panel out afresh, before a
    // picture: on a busy machine the pop-ups were sometimes still placed for their empty menus.
    void Settle() const {
        platform::MainQueue::Get().RunUntilIdle();
        // The panel is found by its object name, so this name has to match the one the browser's
        // view gives it. Invalidating first drops the cached sizes; activating alone could keep
        // the old layout.
        QLayout* panel = browser->View()->findChild<QWidget*>("ControlPanel")->layout();
        panel->invalidate();
        panel->activate();
        QApplication::processEvents();
    }
    std::string KindOf(Node* note) const { return NodeFacade(note).GetString("Kind"); }

    Node* alpha = nullptr;
    Node* beta = nullptr;
    Node* gamma = nullptr;
    TestHost* host = nullptr;
    std::unique_ptr<Controller> browser;
    TestHost* secondHost = nullptr;
    std::unique_ptr<Controller> second;
};

// Each browser's cells draw their notes' icons with the policy it was made with; one made without
// draws none.
TEST_F(BrowserTableTest, EachBrowsersCellsDrawIconsWithItsOwnPolicy) {
    // Each list collects the policies made for one browser. Membership is checked both ways, since
    // a policy shared by the two browsers would turn up in the wrong list.
    std::vector<DrawingPolicy const*> firstMade;
    std::vector<DrawingPolicy const*> secondMade;
    // The browser from SetUp was opened without icons. It is kept alive here so that its cells can
    // be asked at the end, while browser and host move on to a new one.
    std::unique_ptr<Controller> none = std::move(browser);
    browser = Open(host, test::RecordingIconPolicy(firstMade));
    second = Open(secondHost, test::RecordingIconPolicy(secondMade));
    // Column 0 of row 1 is alpha's name cell; row 0 is a group header.
    auto iconPolicy = [](Controller& each) -> DrawingPolicy const* {
        auto* cell =
            dynamic_cast<Cell*>(each.TableView()->ViewAt(0, 1, platform::MakeIfNeeded::kYes));
        return cell ? cell->Icon().Policy() : nullptr;
    };
    auto made = [](std::vector<DrawingPolicy const*> const& by, DrawingPolicy const* policy) {
        return std::find(by.begin(), by.end(), policy) != by.end();
    };
    DrawingPolicy const* first = iconPolicy(*browser);
    DrawingPolicy const* other = iconPolicy(*second);
    // A null policy is in neither list, so without this stop the two negative checks below could
    // pass without proving anything.
    ASSERT_TRUE(first && other);
    EXPECT_TRUE(made(firstMade, first));
    EXPECT_FALSE(made(secondMade, first));
    EXPECT_TRUE(made(secondMade, other));
    EXPECT_FALSE(made(firstMade, other));
    auto* plain =
        dynamic_cast<Cell*>(none->TableView()->ViewAt(0, 1, platform::MakeIfNeeded::kYes));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Icon().Policy(), nullptr);
}

TEST_F(BrowserTableTest, GroupRowsSpanTheTableAtTheirOwnHeight) {
    ASSERT_EQ(Rows(), (std::vector<std::string>{"# a", "alpha", "beta", "# b", "gamma"}));
    ASSERT_EQ(Table().NumberOfRows(), 5);
    EXPECT_EQ(Table().NumberOfColumns(), 4);
    EXPECT_EQ(Table().HeightOfRow(0), PlxAttributeBrowserTableDelegate::kGroupRowHeight);
    EXPECT_EQ(Table().HeightOfRow(1), PlxAttributeBrowserTableDelegate::kNoteRowHeight);
    // A group row has one cell, across the whole table, and no others.
    Cell* group = CellAt(0, 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->width(), Table().viewport()->width());
    EXPECT_EQ(Table().ViewAt(1, 0, platform::MakeIfNeeded::kYes), nullptr);
    EXPECT_NE(CellAt(1, 1), nullptr);
    // Each shown row has its row view behind it.
    ASSERT_NE(dynamic_cast<PlxTableRowView*>(Table().RowViewAt(1)), nullptr);
    EXPECT_EQ(platform::CellTable::Identifier(*Table().RowViewAt(1)), "BrowserRow");
}

TEST_F(BrowserTableTest, TheTabsSelectionComesBackAndSelectingTellsTheWindow) {
    // Gamma is row 4 and alpha row 1. Applied in this order the selection goes to 4 and then to 1,
    // so alpha ends up selected and row 4 is clear again.
    state.SetSelection(NodeVector{gamma, alpha});
    browser->ForViewState(&state);
    // Each note replaces the selection: the last one shown stays.
    EXPECT_EQ(Table().SelectedRow(), 1);
    EXPECT_GT(host->selectionChanges, 0);
    EXPECT_EQ(browser->Model()->SelectedNode(), alpha);
    EXPECT_TRUE(Table().RowViewAt(1)->IsSelected());
    EXPECT_FALSE(Table().RowViewAt(4)->IsSelected());
}

TEST_F(BrowserTableTest, UserClicksOnGroupRowsAndWhileAPopoverIsOpenSelectNothing) {
    // Row 0 is the header "# a". The click leaves the selected row at -1, which stands for no
    // selection.
    Table().ClickRow(0);
    EXPECT_EQ(Table().SelectedRow(), -1);
    Table().ClickRow(2);
    EXPECT_EQ(Table().SelectedRow(), 2);
    browser->IgnoreMouseDuringPopover();
    Table().ClickRow(4);
    EXPECT_EQ(Table().SelectedRow(), 2);
    // Any popover closing anywhere lets clicks through again.
    platform::Notification closed;
    closed.name = platform::kPopoverDidClose;
    platform::NotificationCenter::Default().Post(closed);
    // Runs the main queue before the next click, so that a response to the notification that was
    // posted there has taken effect.
    platform::MainQueue::Get().RunUntilIdle();
    Table().ClickRow(4);
    EXPECT_EQ(Table().SelectedRow(), 4);
}

TEST_F(BrowserTableTest, GetInfoGuardsClicksOnlyWithASelectedNote) {
    // With no note selected there is no popover to open, and so none whose closing would let
    // clicks through again. The guard therefore has to stay off here.
    browser->GetInfo();
    EXPECT_FALSE(browser->Model()->IgnoreClicks());
    EXPECT_EQ(browser->Info(), nullptr);
    Table().ClickRow(1);
    browser->GetInfo();
    EXPECT_NE(browser->Info(), nullptr);
    EXPECT_TRUE(browser->Model()->IgnoreClicks());
}

TEST_F(BrowserTableTest, TheSelectedRowNumberStaysAcrossARegroup) {
    browser->SelectRow(2);
    // beta moves to a group of its own: the row number stays selected, whatever it now shows.
    NodeFacade(beta).Set("Kind", "c");
    // The value was set on the note directly, so the model is told to sort again. Row 2 showed
    // beta before and shows "# b" afterwards, with beta down at row 5; a selection by number may
    // thus rest on a header, which a click cannot select.
    browser->Model()->SetNeedsSort(true);
    browser->Update();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"# a", "alpha", "# b", "gamma", "# c", "beta"}));
    EXPECT_EQ(Table().SelectedRow(), 2);
    // Out of range: nothing.
    browser->SelectRow(99);
    browser->SelectRow(-1);
    EXPECT_EQ(Table().SelectedRow(), 2);
}

// --- Drops ---

struct DropCase {
    char const* name;
    char const* dragged;  // the drag's text
    // The row under the drag, or with kAbove the row whose upper edge it is at. The table has rows
    // 0 to 4, so 5 with kAbove is the space after the last one.
    int row;
    platform::DropOperation operation;
    bool accepted;
    char const* movedNote;  // whose Kind changes, with the value it then has
    // For a refused drop this is the value the note had from the start.
    char const* kind;
};

class DropTest : public BrowserTableTest, public ::testing::WithParamInterface<DropCase> {};

// The drop names this table as its source, as a drag within the table would. A refused drop must
// leave the undo stack empty, and an accepted one must be a single step that undoing takes back
// completely.
TEST_P(DropTest, ARowDroppedTakesTheGroupItLandsIn) {
    DropCase const& c = GetParam();
    std::unique_ptr<QMimeData> data = Dragged(c.dragged);
    platform::TableDrop drop{data.get(), &Table(), c.row, c.operation};
    platform::Log::Capture log;
    EXPECT_EQ(Table().PerformDrop(drop), c.accepted);
    platform::UndoManager::EndEventGroups();
    // A case has to name alpha, beta or gamma; any other name would check gamma.
    Node* moved = std::string(c.movedNote) == "alpha" ? alpha
                  : std::string(c.movedNote) == "beta" ? beta
                                                       : gamma;
    EXPECT_EQ(KindOf(moved), c.kind);
    if (!c.accepted) {
        EXPECT_EQ(host->undo.UndoCount(), 0u);
        return;
    }
    // One undo step, and the moved note stays selected in its new group.
    EXPECT_EQ(host->undo.UndoCount(), 1u);
    EXPECT_EQ(host->undo.UndoActionName(), "Move");
    // The row is looked up anew because the move renumbers the table. Alpha dragged from row 1
    // into group b leaves "# a" and beta above "# b", so it can no longer be at row 1.
    EXPECT_EQ(Table().SelectedRow(), browser->Model()->RowForNode(moved));
    host->undo.Undo();
    // The groups given in SetUp: gamma began in b, the other two in a.
    EXPECT_EQ(KindOf(moved), std::string(moved == gamma ? "b" : "a"));
}

using Op = platform::DropOperation;
// The rows start as 0 "# a", 1 alpha, 2 beta, 3 "# b", 4 gamma. The operation matters as much as
// the row: on row 3 means group b, above row 3 means group a. The text "1x" would name alpha if
// its leading digit were enough, which is why that case watches alpha.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(
        DropCase{"OnItsOwnRow", "1", 1, Op::kOn, false, "alpha", "a"},
        // Just above the second group's header: the end of the group before it.
        DropCase{"AboveALaterGroupsHeader", "4", 3, Op::kAbove, true, "gamma", "a"},
        DropCase{"OnAGroupHeader", "1", 3, Op::kOn, true, "alpha", "b"},
        DropCase{"OntoANote", "2", 4, Op::kOn, true, "beta", "b"},
        DropCase{"AboveANote", "4", 2, Op::kAbove, true, "gamma", "a"},
        // Below the last row: the last group.
        DropCase{"PastTheEnd", "1", 5, Op::kAbove, true, "alpha", "b"},
        DropCase{"AGroupRowDragged", "0", 4, Op::kOn, false, "gamma", "b"},
        // A row number the table does not have, and text that is none.
        DropCase{"ARowOutsideTheTable", "99", 4, Op::kOn, false, "gamma", "b"},
        DropCase{"ANegativeRow", "-3", 4, Op::kOn, false, "gamma", "b"},
        DropCase{"NotANumber", "1x", 4, Op::kOn, false, "alpha", "a"}),
    [](auto const& info) { return std::string(info.param.name); });

// The data source takes only drags that started in its own table: another browser's row
// numbers name rows of that other table.
TEST_F(BrowserTableTest, DropsFromAnotherBrowsersTableAreRefused) {
    // Both browsers show the same rows, so "1" would name alpha in either table. The source table
    // is what differs from an accepted drop, and a drop without a source is refused too.
    second = Open(secondHost);
    std::unique_ptr<QMimeData> data = Dragged("1");
    EXPECT_FALSE(Table().PerformDrop({data.get(), second->TableView(), 4, Op::kOn}));
    EXPECT_FALSE(Table().PerformDrop({data.get(), nullptr, 4, Op::kOn}));
    EXPECT_EQ(KindOf(alpha), "a");
    // A note row is dragged as its number; group rows are not dragged.
    EXPECT_EQ(browser->GetDataSource().PasteboardWriterForRow(Table(), 0), nullptr);
    // The real drag carries the same text under the same flavor as Dragged() builds, which ties
    // the drop cases above to what the table itself produces.
    std::unique_ptr<QMimeData> row = browser->GetDataSource().PasteboardWriterForRow(Table(), 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->data(Controller::kDragFlavor).toStdString(), "2");
}

TEST_F(BrowserTableTest, WhereADragWouldLand) {
    // A point halfway down a row lands on it, while one pixel below its top edge counts as above
    // it.
    int const top = Table().rowViewportPosition(1);
    int const height = int(Table().HeightOfRow(1));
    platform::TableDrop on = Table().DropAt(QPoint(10, top + height / 2));
    EXPECT_EQ(on.row, 1);
    EXPECT_EQ(on.operation, Op::kOn);
    platform::TableDrop above = Table().DropAt(QPoint(10, top + 1));
    EXPECT_EQ(above.row, 1);
    EXPECT_EQ(above.operation, Op::kAbove);
    // Two pixels from the bottom the viewport is empty, because the five rows end higher up. The
    // answer is row 5, one past the last, as in the PastTheEnd case.
    platform::TableDrop below = Table().DropAt(QPoint(10, Table().viewport()->height() - 2));
    EXPECT_EQ(below.row, 5);
    EXPECT_EQ(below.operation, Op::kAbove);
}

// --- Keys ---

TEST_F(BrowserTableTest, ReturnMakesANoteInTheSelectedRowsGroupToBeNamed) {
    // Row 4 is gamma, so the new note has to take Kind "b" from it.
    browser->SelectRow(4);
    Key(Qt::Key_Return);
    ASSERT_EQ(Rows().size(), 6u) << ::testing::PrintToString(Rows());
    int const row = Table().SelectedRow();
    Node* made = browser->Model()->NodeForRow(row);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, gamma);
    EXPECT_EQ(KindOf(made), "b");
    // Its name is open for typing.
    Cell* name = CellAt(0, row);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->TextField().isReadOnly());
    EXPECT_EQ(host->undo.UndoActionName(), "Create note");
    // The table waits for the name while it is typed, then shows it.
    browser->DoChanges();
    platform::MainQueue::Get().RunUntilIdle();
    // Asks with kNo, which makes no cell, so getting the same pointer back shows that the update
    // did not replace the cell. A replaced cell would lose the text field being typed into.
    EXPECT_EQ(Table().ViewAt(0, row, platform::MakeIfNeeded::kNo), name);
    QTest::keyClicks(&name->TextField(), "epsilon");
    QTest::keyClick(&name->TextField(), Qt::Key_Return);
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(NodeFacade(made).GetString("Name"), "epsilon");
    EXPECT_EQ(Rows().size(), 6u);
    // Creating the note and naming it are separate steps: the first undo takes back the name and
    // the second the note.
    host->undo.Undo();
    host->undo.Undo();
    browser->Model()->SetNeedsSort(true);
    browser->Update();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"# a", "alpha", "beta", "# b", "gamma"}));
}

TEST_F(BrowserTableTest, ReturnWithNothingSelectedMakesNothingButAnEmptyStep) {
    // Qt reports the keypad's Enter as a key of its own, apart from Key_Return, so this covers the
    // other key as well. The step it leaves holds no change, and undoing it keeps the five rows.
    Key(Qt::Key_Enter);
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Table().SelectedRow(), -1);
    ASSERT_EQ(host->undo.UndoCount(), 1u);
    EXPECT_EQ(host->undo.UndoActionName(), "Create note");
    host->undo.Undo();
    EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(BrowserTableTest, TheReturnThatEndsACellsEditMakesNoNote) {
    Cell* kind = CellAt(1, 2);
    ASSERT_NE(kind, nullptr);
    browser->SelectRow(2);
    kind->EditName();
    kind->TextField().setText("c");
    // The key goes to the cell's text field, not to the table. If it also reached the table, a
    // note would be added to the selected row's group and the newest step would be "Create note".
    QTest::keyClick(&kind->TextField(), Qt::Key_Return);
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(KindOf(beta), "c");
    EXPECT_EQ(host->undo.UndoCount(), 1u);
    EXPECT_NE(host->undo.UndoActionName(), "Create note");
    browser->Model()->SetNeedsSort(true);
    browser->Update();
    // Beta now has a group of its own: three headers and three notes make six rows. A note created
    // by mistake would make seven.
    EXPECT_EQ(Rows().size(), 6u);
}

struct DeleteCase {
    char const* name;
    int key;
    int selected;  // -1: none
    // The row just above the deleted one, which may be a group header as in the case from row 1 to
    // row 0; -1 if nothing was selected.
    int selectedAfter;
};

class DeleteTest : public BrowserTableTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, DeleteRemovesTheSelectedNoteAndSelectsTheRowAbove) {
    DeleteCase const& c = GetParam();
    if (c.selected >= 0) browser->SelectRow(c.selected);
    // Looked up before the key is sent, because afterwards the row number belongs to another row
    // or to none.
    Node* note = c.selected >= 0 ? browser->Model()->NodeForRow(c.selected) : nullptr;
    Key(c.key);
    EXPECT_EQ(Table().SelectedRow(), c.selectedAfter);
    if (!note) {
        EXPECT_EQ(Rows().size(), 5u);
        EXPECT_EQ(host->undo.UndoCount(), 0u);
        return;
    }
    // A negative row means that the model no longer shows the note.
    EXPECT_LT(browser->Model()->RowForNode(note), 0);
    // Both deleting cases take a note from group a, which keeps its other note and so its header:
    // 5 - 1 = 4. A case that emptied a group would need its own count.
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(host->undo.UndoActionName(), "Delete");
    host->undo.Undo();
    browser->Model()->SetNeedsSort(true);
    browser->Update();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"# a", "alpha", "beta", "# b", "gamma"}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DeleteTest,
    ::testing::Values(DeleteCase{"DeleteOnASecondNote", Qt::Key_Delete, 2, 1},
                      // The group row above is selected by the delegate itself.
                      DeleteCase{"BackspaceOnAGroupsFirstNote", Qt::Key_Backspace, 1, 0},
                      DeleteCase{"NothingSelected", Qt::Key_Delete, -1, -1}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Cells ---

TEST_F(BrowserTableTest, CellEditsBecomeUndoableChangesOfTheRowsNote) {
    Cell* kind = CellAt(1, 1);
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(kind->Attribute(), "Kind");
    kind->EditName();
    kind->TextField().setText("z");
    kind->Edited();
    // Closes the first edit's group before the checkbox is touched, so that the two edits count as
    // two steps below.
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(KindOf(alpha), "z");
    EXPECT_TRUE(kind->TextField().isReadOnly());
    EXPECT_EQ(host->undo.UndoActionName(), PlxAttributeBrowserModel::UndoMessageFor("Kind"));

    Cell* done = CellAt(3, 2);
    ASSERT_NE(done, nullptr);
    // Setting the check from code does not send Qt's clicked signal, so the handler is called by
    // hand on the next line.
    done->Checkbox().setChecked(true);
    done->ClickedCheckbox();
    platform::UndoManager::EndEventGroups();
    EXPECT_TRUE(NodeFacade(beta).GetBoolean("Done"));
    EXPECT_EQ(host->undo.UndoCount(), 2u);
    // Undone in reverse, first the checkbox and then the Kind, so both values are back after the
    // second call.
    host->undo.Undo();
    host->undo.Undo();
    EXPECT_FALSE(NodeFacade(beta).GetBoolean("Done"));
    EXPECT_EQ(KindOf(alpha), "a");
}

// With two browsers on one document, each applies only the edits of its own table's cells.
TEST_F(BrowserTableTest, TwoBrowsersOnOneDocumentApplyOnlyTheirOwnCells) {
    second = Open(secondHost);
    // Row 4 is gamma, and column 1 its Kind, in the second browser's table.
    Cell* kind = dynamic_cast<Cell*>(
        second->TableView()->ViewAt(1, 4, platform::MakeIfNeeded::kYes));
    ASSERT_NE(kind, nullptr);
    kind->TextField().setText("q");
    kind->Edited();
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(KindOf(gamma), "q");
    // The two hosts have separate undo managers. If the first browser also took the edit, its own
    // count would be 1 instead of 0.
    EXPECT_EQ(secondHost->undo.UndoCount(), 1u);
    EXPECT_EQ(host->undo.UndoCount(), 0u);
}

// --- Columns ---

TEST_F(BrowserTableTest, TheNameColumnStaysFirstAndMovesAreKeptInTheTab) {
    QHeaderView* header = Table().horizontalHeader();
    // moveSection counts by position on screen. This move would carry Name away from the front,
    // and the one from 3 to 0 would push it to second place; after both, the column string is as
    // it began.
    header->moveSection(0, 2);
    EXPECT_EQ(Table().ColumnsInDisplayOrder().front(), 0);
    header->moveSection(3, 0);
    EXPECT_EQ(Table().ColumnsInDisplayOrder().front(), 0);
    EXPECT_EQ(browser->ColumnString(), "Name(150;2);Kind(90;2);Score(90;2);Done(75;2);");
    // Score moves from position 2 to 1, ahead of Kind, which is allowed because Name stays at
    // position 0.
    header->moveSection(2, 1);
    // The bare order while dragging; the header's release writes the widths again.
    EXPECT_EQ(browser->ColumnString(), "Name;Score;Kind;Done;");
    EXPECT_GT(host->viewStateUpdates, 0);
}

TEST_F(BrowserTableTest, HeaderClicksRewriteTheColumnsAndControlClickOpensThePicker) {
    auto* header = dynamic_cast<PlxTableHeaderView*>(Table().horizontalHeader());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Delegate(), browser.get());
    // The new width reaches the column string with the click below, which writes the widths as the
    // table then has them: Kind goes from 90 to 120.
    Table().SetColumnWidth(1, 120);
    // Ten pixels into the Kind section and halfway down the header, in the coordinates of the
    // header's viewport, where the clicks are sent.
    QPoint const inKind(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, inKind);
    EXPECT_EQ(browser->ColumnString(), "Name(150;2);Kind(120;2);Score(90;2);Done(75;2);");
    EXPECT_EQ(header->LocateColumn(inKind), 1);
    // Control (Meta here) and a click is a right click: the picker's value replaces the columns
    // at once, without their widths.
    EXPECT_EQ(browser->ColumnPicker(), nullptr);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::MetaModifier, inKind);
    ASSERT_NE(browser->ColumnPicker(), nullptr);
    EXPECT_EQ(browser->ColumnString(), "Name;Kind;Score;Done;");
    // The entry for Kind no longer has a width, so the 120 set above is gone and the column falls
    // back to 100.
    EXPECT_EQ(Table().ColumnWidth(1), 100);
    ASSERT_NE(browser->ColumnPicker()->GetPopover(), nullptr);
    browser->ColumnPicker()->GetPopover()->Close();
}

// --- The control panel ---

TEST_F(BrowserTableTest, TheContainersFirstItemIsTheWholeDocument) {
    Node* inner = Make("inner", box);
    Make("leaf", inner);
    // The notes were made after the browser opened, so the menu is filled again before its items
    // are counted.
    browser->UpdateContainer();
    SMenu& containers = browser->ContainerButton().Model();
    ASSERT_GE(containers.GetCount(), 2);
    // Setting the current item on the menu's model does not count as a choice, so the handler is
    // called by hand. Choose() further down does both, which is why the host's count goes up by
    // exactly one each time.
    containers.SetCurrentItem(0);
    browser->ChosenContainer();
    EXPECT_EQ(browser->Model()->Container(), "/");
    EXPECT_EQ(host->viewStateChanges, 1);
    std::vector<std::string> items;
    for (int i = 0; i < containers.GetCount(); ++i) items.push_back(containers.GetString(i));
    int const item = containers.IndexOf("/Box/inner/");
    // Item 0 is the whole document, so the inner container has to be found after it. The menu's
    // strings are printed if it is not.
    ASSERT_GT(item, 0) << ::testing::PrintToString(items);
    browser->ContainerButton().Choose(item);
    EXPECT_EQ(browser->Model()->Container(), "/Box/inner/");
    EXPECT_EQ(host->viewStateChanges, 2);
}

TEST_F(BrowserTableTest, ThePanelOpensAndTheWindowsCommandsGoBackToIt) {
    EXPECT_EQ(browser->ControlPanelHeight(), Controller::kClosedPanelHeight);
    browser->DisclosureButton().click();
    EXPECT_EQ(browser->ControlPanelHeight(), Controller::kOpenPanelHeight);
    // One command is given to the browser and the other to its table. Both must end at the host,
    // in this order.
    EXPECT_TRUE(browser->TryToPerform("becomeMap:", nullptr));
    EXPECT_TRUE(Table().TryToPerform("nextTab:", nullptr));
    EXPECT_EQ(host->performed, (std::vector<std::string>{"becomeMap:", "nextTab:"}));
    EXPECT_EQ(browser->QueryButton().text().toStdString(), "no query");
}

TEST_F(BrowserTableTest, TheNoteUnderAPoint) {
    QWidget& view = *browser->View();
    // Gives a point five pixels below the row's top edge, mapped from the table's viewport to the
    // browser's view, since NodeAt takes a point together with the view it is measured in.
    auto pointAt = [&](int row) {
        int const y = Table().rowViewportPosition(row) + 5;
        return QPointF(Table().viewport()->mapTo(&view, QPoint(20, y)));
    };
    EXPECT_EQ(browser->NodeAt(pointAt(2), view), beta);
    EXPECT_EQ(browser->NodeAt(pointAt(0), view), nullptr);
    // Close to the bottom edge of the view there is no row, so no note is found.
    EXPECT_EQ(browser->NodeAt(QPointF(20, view.height() - 2), view), nullptr);
}

TEST_F(BrowserTableTest, TheOverlayDoesNotReportTheBrowserAboveIt) {
    QWidget pane;
    // The overlay is added first and the browser's view second. Qt stacks later children on top,
    // so the browser lies above the overlay when Validate runs.
    auto* overlay = new PlxOverlayView(QRectF(0, 0, 100, 100), &pane);
    browser->View()->setParent(&pane);
    platform::Log::Capture log;
    overlay->Validate();
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    // Taken out before pane goes out of scope: a QWidget deletes its children, and this view still
    // belongs to the browser. The overlay stays behind and is deleted with the pane.
    browser->View()->setParent(nullptr);
}

// --- Pictures ---

TEST_F(BrowserTableTest, AGroupedTableWithSummariesLooksRight) {
    // Beta is selected so that the picture also covers a selected row within a group.
    browser->SelectRow(2);
    Settle();
    // The table alone: the control panel has its picture below, and a busy machine sometimes
    // places its second row of pop-ups a pixel lower.
    test::ExpectLooksLike(Table().grab().toImage(),
                          test::FixturePicture("browser", "grouped_table"));
}

// Colour, list, URL and checkbox cells, each drawn the way its attribute's type asks, beside a
// selected row.
TEST_F(BrowserTableTest, CellsOfEachKindLookRight) {
    // Beta gets none of these values, so the picture shows empty cells of each kind between the
    // filled ones. The colours cover a name and a hex value, the tags a list of two and a single
    // one.
    NodeFacade(alpha).Set("Color", "red");
    NodeFacade(alpha).Set("Tags", "one;two");
    NodeFacade(alpha).Set("URL", "https://example.com/a");
    NodeFacade(alpha).SetBoolean("Checked", true);
    NodeFacade(gamma).Set("Color", "#3366cc");
    NodeFacade(gamma).Set("Tags", "three");
    state.SetColumnString("Name(120;2);Color(90;2);Tags(110;2);URL(170;2);Checked(70;2);");
    // The columns are read when a view state is loaded, so it is loaded again after the column
    // string changes. The row is selected after that, on the rebuilt table.
    browser->ForViewState(&state);
    browser->SelectRow(1);
    Settle();
    test::ExpectLooksLike(Table().grab().toImage(),
                          test::FixturePicture("browser", "cell_kinds"));
}

TEST_F(BrowserTableTest, TheOpenControlPanelShowsTheSorting) {
    // Opened before Settle(), so that the layout is worked out for the panel's open height. The
    // whole view is grabbed here, as the panel lies outside the table.
    browser->DisclosureButton().click();
    Settle();
    test::ExpectLooksLike(browser->View()->grab().toImage(),
                          test::FixturePicture("browser", "open_panel"));
}

}  // namespace
}  // namespace plx
