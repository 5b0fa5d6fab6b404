// The summary editor without its popover (the note and its table, edited through the editor's
// cells, buttons and drops), and the summary-table widget of a note pressed through its item view.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <memory>
#include <string>

#include "../mapview/ItemInteractionKit.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/MapItemPartSummaryTableWidget.h"
#include "mapdraw/MapItemParts.h"
#include "mapdraw/SummaryViewEditor.h"
#include "mapdraw/SummaryViewHeaderCell.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/Popover.h"
#include "support/CaseName.h"
#include "support/PlxMapTestApi.h"
#include "support/WidgetApplication.h"
#include "windows/ViewState.h"

namespace plx {
namespace {

using drawkit::DrawFixture;
using test::operator<<;

// Drives the editor the way a user's hands would, through its cells, buttons and drops, and then
// reads the note back. Most tests open it with For and a null window, which keeps the popover out
// of the way. The fixture owns the editor, so each test starts with a fresh one.
class SummaryEditorFixture : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // Qt widgets can only be constructed once an application object exists, so this has to
        // come before the editor is made.
        test::WidgetApplication();
        editorOwned = std::make_unique<SummaryViewEditor>();
    }
    void TearDown() override {
        // The editor goes before the base fixture is torn down, since it was opened on notes that
        // fixture made.
        editorOwned.reset();
        DrawFixture::TearDown();
    }
    // For refuses a note without children, so a box gets one child unless a test asks for another
    // number.
    Node* Box(std::string const& expression, std::string const& heading, int children = 1) {
        Node* box = Note("box");
        Set(box, "TableExpression", expression);
        Set(box, "TableHeading", heading);
        for (int i = 0; i < children; ++i) Make("child" + std::to_string(i), box);
        return box;
    }
    // Reads the stored attribute from the note rather than the editor's model, so a test sees what
    // an edit really wrote.
    static std::string Written(Node* box, char const* attribute) {
        return NodeFacade(box).GetString(attribute);
    }
    std::unique_ptr<SummaryViewEditor> editorOwned;
    SummaryViewEditor& editor() { return *editorOwned; }
};

TEST_F(SummaryEditorFixture, OpensOnlyForANoteThatCanHaveASummaryTable) {
    EXPECT_FALSE(editor().For(nullptr, nullptr));
    EXPECT_EQ(editor().Model(), nullptr);
    Node* leaf = Note("leaf");
    // A leaf is refused just as a null note is, and the refusal leaves the editor without a model.
    EXPECT_FALSE(editor().For(leaf, nullptr));
    EXPECT_EQ(editor().Model(), nullptr);
    EXPECT_EQ(SummaryViewEditor::Open(leaf, nullptr), nullptr);
    EXPECT_EQ(SummaryViewEditor::Current(), nullptr);
    Node* box = Box("$A+'|'+$B", "One|Two");
    ASSERT_TRUE(editor().For(box, nullptr));
    // Without a window no popover is shown.
    EXPECT_EQ(editor().GetPopover(), nullptr);
    // Each row of the editor stands for one column of the summary: the two expressions around the
    // bar give two rows, each with a heading cell and an expression cell.
    EXPECT_EQ(editor().TableModel().rowCount(), 2);
    EXPECT_TRUE(editor().ShowHeadingsBox()->isChecked());
    // Delete is disabled right after opening although there are rows to delete; it takes a
    // selected row to enable it.
    EXPECT_FALSE(editor().DeleteRowButton()->isEnabled());
    EXPECT_EQ(editor().TableModel().Text(1, SummaryColumn::kHeading), "Two");
    EXPECT_EQ(editor().TableModel().Text(1, SummaryColumn::kExpression), "$B");
}

TEST_F(SummaryEditorFixture, ACellEditWritesBothAttributes) {
    Node* box = Box("$A+'|'+$B", "One|Two");
    ASSERT_TRUE(editor().For(box, nullptr));
    // The new text contains an operator, so it is stored in parentheses. Bare, its plus would run
    // on in the chain that joins the columns, as $A+'|'+$B + 1.
    editor().EditCell(1, SummaryColumn::kExpression, "$B + 1");
    EXPECT_EQ(Written(box, "TableExpression"), "$A+'|'+($B + 1)");
    EXPECT_EQ(Written(box, "TableHeading"), "One|Two");
    // An emptied heading keeps its place in front of the bar. Dropping the bar too would move Two
    // over the first column.
    editor().EditCell(0, SummaryColumn::kHeading, "");
    EXPECT_EQ(Written(box, "TableHeading"), "|Two");
    // An emptied expression is stored as two quotes, so the joined text still has a term on each
    // side of the bar and the column survives.
    editor().EditCell(0, SummaryColumn::kExpression, "");
    EXPECT_EQ(Written(box, "TableExpression"), "\"\"+'|'+($B + 1)");
}

TEST_F(SummaryEditorFixture, HeadingCellsAreHeaderCellsAndExpressionCellsPlainFields) {
    ASSERT_TRUE(editor().For(Box("$A", "One"), nullptr));
    QStyleOptionViewItem const option;
    // The table's delegate picks the kind of cell by column, 0 for the heading and 1 for the
    // expression. The cells are created without a parent, so the unique pointers own them.
    QAbstractItemDelegate* cells = editor().Table()->itemDelegate();
    std::unique_ptr<QWidget> heading(
        cells->createEditor(nullptr, option, editor().TableModel().index(0, 0)));
    std::unique_ptr<QWidget> expression(
        cells->createEditor(nullptr, option, editor().TableModel().index(0, 1)));
    ASSERT_NE(dynamic_cast<SummaryViewHeaderCell*>(heading.get()), nullptr);
    EXPECT_EQ(heading->objectName(), "heading");
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(dynamic_cast<SummaryViewHeaderCell*>(expression.get()), nullptr);
    EXPECT_EQ(expression->objectName(), "expression");
}

TEST_F(SummaryEditorFixture, AHeadingEditIsAnnounced) {
    Node* box = Box("$A", "One");
    ASSERT_TRUE(editor().For(box, nullptr));
    // Declared before the observation whose callback refers to it, so the counter outlives the
    // observer.
    int heard = 0;
    platform::Observation observation(platform::NotificationCenter::Default(),
                                      SummaryViewHeaderCell::kSummaryHeaderEditedNotification,
                                      [&](platform::Notification const&) { ++heard; });
    // Only heading edits are announced; an expression edit must leave the count at 0.
    editor().EditCell(0, SummaryColumn::kExpression, "$B");
    EXPECT_EQ(heard, 0);
    editor().EditCell(0, SummaryColumn::kHeading, "Uno");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Written(box, "TableHeading"), "Uno");
}

// In a window the editor opens in its popover beside the view and is kept while the popover is
// shown; closing it tells the opener and lets the editor go.
TEST_F(SummaryEditorFixture, APopoverInAWindowKeepsTheEditorUntilItCloses) {
    Node* box = Box("$A", "One");
    QWidget window;
    window.resize(400, 300);
    window.show();
    int closed = 0;
    SummaryViewEditor* open = SummaryViewEditor::Open(box, &window, [&] { ++closed; });
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(SummaryViewEditor::Current(), open);
    ASSERT_NE(open->GetPopover(), nullptr);
    EXPECT_TRUE(open->GetPopover()->IsShown());
    open->GetPopover()->Close();
    // The opener's callback has already run when Close returns, without waiting for the main
    // queue.
    EXPECT_EQ(closed, 1);
    // The editor is checked for only after the queue has drained, so its release may be put off
    // until then. The open pointer must not be followed from here on.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(SummaryViewEditor::Current(), nullptr);
    // A second editor replaces the first, whose popover closes.
    SummaryViewEditor* first = SummaryViewEditor::Open(box, &window);
    SummaryViewEditor* second = SummaryViewEditor::Open(box, &window, [&] { ++closed; });
    ASSERT_NE(second, nullptr);
    // Only the pointer's value is compared. The second Open has replaced this editor, so nothing
    // may be read through it.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(SummaryViewEditor::Current(), second);
    SummaryViewEditor::CloseCurrent();
    // CloseCurrent runs the second opener's callback, taking the count from 1 to 2, and Current is
    // null at once, with no need to drain the queue first.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(SummaryViewEditor::Current(), nullptr);
    // Work still queued by the closing runs here, while the window and the counter it might refer
    // to are alive; both are locals of this test.
    platform::MainQueue::Get().RunUntilIdle();
}

struct ParensCase {
    char const* label;
    char const* text;
    char const* expected;
};

class SummaryParensTest : public ::testing::TestWithParam<ParensCase> {};

TEST_P(SummaryParensTest, OperatorsOutsideParenthesesGetThem) {
    EXPECT_EQ(SummaryViewEditor::AddNeededParens(GetParam().text), GetParam().expected);
}

// Text that begins with an opening parenthesis and ends with a closing one is left alone, even
// (A)+(B), whose plus lies between two pairs. (A+B has no closing one, so it is wrapped whole. A
// single character stays bare even when it is an operator, and quotes or a plain attribute name
// hold nothing to wrap.
INSTANTIATE_TEST_SUITE_P(
    Texts, SummaryParensTest,
    ::testing::Values(ParensCase{"Sum", "A + B", "(A + B)"},
                      ParensCase{"AlreadyWrapped", "(A)+(B)", "(A)+(B)"},
                      ParensCase{"Minus", "$A-1", "($A-1)"}, ParensCase{"Bar", "a|b", "(a|b)"},
                      ParensCase{"And", "$A&$B", "($A&$B)"}, ParensCase{"Plain", "$Name", "$Name"},
                      ParensCase{"OneCharacter", "+", "+"}, ParensCase{"Empty", "", ""},
                      ParensCase{"OpenOnly", "(A+B", "((A+B)"},
                      ParensCase{"EmptyString", "\"\"", "\"\""}),
    test::CaseName());

TEST_F(SummaryEditorFixture, InsertingIntoAnEmptyTableTurnsTheHeadingsOn) {
    Node* box = Box("", "");
    ASSERT_TRUE(editor().For(box, nullptr));
    EXPECT_FALSE(editor().ShowHeadingsBox()->isChecked());
    editor().InsertColumn();
    // A note without headings opens with the box unchecked. Inserting checks it, and the
    // placeholder heading reaches the note together with the empty expression.
    EXPECT_TRUE(editor().ShowHeadingsBox()->isChecked());
    EXPECT_EQ(Written(box, "TableHeading"), "new column");
    EXPECT_EQ(Written(box, "TableExpression"), "\"\"");
    // The inserted row becomes the selected one, which is also what enables the delete button.
    EXPECT_EQ(editor().SelectedRow(), 0);
    EXPECT_TRUE(editor().DeleteRowButton()->isEnabled());
}

TEST_F(SummaryEditorFixture, InsertGoesAfterTheSelectedRowAndDeleteSelectsTheOneBefore) {
    Node* box = Box("$A+'|'+$B", "HA|HB");
    ASSERT_TRUE(editor().For(box, nullptr));
    editor().SelectRow(0);
    // With row 0 selected the new column lands at index 1, between HA and HB, and takes the
    // selection with it.
    editor().InsertColumn();
    EXPECT_EQ(Written(box, "TableHeading"), "HA|new column|HB");
    EXPECT_EQ(editor().SelectedRow(), 1);
    editor().SelectRow(2);
    // Row 2 is HB with $B by now, so deleting it leaves $A and the inserted empty column, and the
    // selection falls back to row 1.
    editor().DeleteColumn();
    EXPECT_EQ(Written(box, "TableHeading"), "HA|new column");
    EXPECT_EQ(Written(box, "TableExpression"), "$A+'|'+\"\"");
    EXPECT_EQ(editor().SelectedRow(), 1);
    // Row -1 clears the selection.
    editor().SelectRow(-1);
    EXPECT_FALSE(editor().DeleteRowButton()->isEnabled());
    editor().DeleteColumn();  // nothing selected: nothing deleted
    EXPECT_EQ(editor().TableModel().rowCount(), 2);
}

TEST_F(SummaryEditorFixture, HeadingsOffClearTheAttributeAndOnWritesTheCellsBack) {
    Node* box = Box("$A+'|'+$B", "HA|HB");
    ASSERT_TRUE(editor().For(box, nullptr));
    // A click goes through the button's own handling, as a user's press does, so the editor's
    // reaction is tested and not just the check mark.
    editor().ShowHeadingsBox()->click();
    EXPECT_EQ(Written(box, "TableHeading"), "");
    EXPECT_EQ(Written(box, "TableExpression"), "$A+'|'+$B");
    // The heading cells outlive being switched off, which is why a second click can restore HA|HB
    // after the attribute was emptied.
    editor().ShowHeadingsBox()->click();
    EXPECT_EQ(Written(box, "TableHeading"), "HA|HB");
}

// A drag inside the table carries the row's index under the editor's type; a drop between rows
// moves the column, and a drop whose data is not a row's index changes nothing.
TEST_F(SummaryEditorFixture, ARowDraggedAboveAnotherMovesItsColumn) {
    Node* box = Box("$A+'|'+$B+'|'+$C+'|'+$D", "HA|HB|HC|HD");
    ASSERT_TRUE(editor().For(box, nullptr));
    SummaryEditorTableModel& table = editor().TableModel();
    // mimeData hands its result to the caller, hence the unique pointer. The dragged row is 2, the
    // column with $C.
    std::unique_ptr<QMimeData> dragged(table.mimeData({table.index(2, 0)}));
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->data(SummaryTableModel::kDragFlavor), QByteArray("2"));
    // An invalid parent index with row 1 means a drop between rows, just above row 1. $C therefore
    // lands before $B, and $D keeps its place.
    EXPECT_TRUE(table.canDropMimeData(dragged.get(), Qt::MoveAction, 1, 0, QModelIndex()));
    EXPECT_TRUE(table.dropMimeData(dragged.get(), Qt::MoveAction, 1, 0, QModelIndex()));
    EXPECT_EQ(Written(box, "TableExpression"), "$A+'|'+$C+'|'+$B+'|'+$D");
    EXPECT_EQ(Written(box, "TableHeading"), "HA|HC|HB|HD");
    EXPECT_EQ(table.Text(1, SummaryColumn::kHeading), "HC");
    QMimeData junk;
    // The type is the editor's own but the bytes are not decimal digits, so the drop is refused
    // when the data is read.
    junk.setData(SummaryTableModel::kDragFlavor, QByteArray("\xff\x01", 2));
    EXPECT_FALSE(table.dropMimeData(&junk, Qt::MoveAction, 0, 0, QModelIndex()));
    QMimeData other;
    // The text 1 would be a valid row, but it comes under a foreign type, so it is turned away
    // before any drop.
    other.setText("1");
    EXPECT_FALSE(table.canDropMimeData(&other, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_EQ(Written(box, "TableExpression"), "$A+'|'+$C+'|'+$B+'|'+$D");
}

// --- The widget on an item view. ---

class SummaryWidgetPolicy : public mapkit::PlainDrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        // The clone has to be of this class. A clone of the base class would lose the widget
        // rectangle defined below.
        return std::make_unique<SummaryWidgetPolicy>();
    }
    SRect SummaryTableWidgetRect(LayoutInfo const*, SRect const& rect) const override {
        // A square of 16 set 4 in from the top left corner: a rectangle starting at 10, 10 gives
        // 14, 14 to 30, 30, with its centre at 22, 22.
        return SRect(rect.Left() + 4, rect.Top() + 4, rect.Left() + 20, rect.Top() + 20);
    }
};

class SummaryWidgetTest : public mapkit::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // Each maker is replaced, so whichever one the map uses supplies the policy with the
        // widget rectangle.
        for (auto& maker : policies->makers) {
            maker = [] {
                return ViewState::Policies{
                    std::make_unique<SummaryWidgetPolicy>(),
                    std::make_unique<mapkit::RecordingLayoutPolicy>("map", 0, nullptr)};
            };
        }
        // The makers were replaced after the base fixture had set up, so the map is switched away
        // and back to take them up. The item is placed only afterwards.
        map->BeOutline();
        map->BeMap();
        ProvideMapItemParts(test::PlxMapTestApi(*map).Services());
        info = Place(child, mapkit::ItemBox(10, 10, 200, 100));
    }
    void TearDown() override { ItemFixture::TearDown(); }
    // Takes a point in the item view's own coordinates and converts it to the window's, which is
    // what a mouse event carries.
    platform::PEvent Event(platform::EventType type, QPointF at) {
        MapItemView* view = ViewOf(info);
        return platform::PEvent::Mouse(type, window.get(), view->ConvertToWindow(at), 1,
                                       platform::ModifierFlags::None);
    }
    LayoutInfo* info = nullptr;
};

TEST_F(SummaryWidgetTest, TracksWhileInsideAndOpensTheEditorOnARelease) {
    // The part is made from its code, 38, and the cast checks that this code yields the summary
    // table widget. The same number appears in the record as the tracked part during a press.
    auto part = MakeMapItemPart(ItemPartCode{38}, ViewOf(info));
    ASSERT_NE(dynamic_cast<MapItemPartSummaryTableWidget*>(part.get()), nullptr);
    SPoint const c =
        dynamic_cast<MapItemPartSummaryTableWidget*>(part.get())->ActiveRect().Center();
    QPointF const inside(c.x, c.y);
    // The widget is 16 points on a side, so a point 100 right and 50 down of its centre is well
    // outside.
    QPointF const outside(c.x + 100, c.y + 50);
    EXPECT_TRUE(part->MouseDown(Event(platform::EventType::LeftMouseDown, inside)));
    EXPECT_EQ(info->Tracking(), 38);
    // Leaving the widget clears the tracking but does not end the press: dragging back in sets it
    // to 38 again.
    part->MouseDragged(Event(platform::EventType::LeftMouseDragged, outside));
    EXPECT_EQ(info->Tracking(), 0);
    part->MouseDragged(Event(platform::EventType::LeftMouseDragged, inside));
    EXPECT_EQ(info->Tracking(), 38);
    part->MouseUp(Event(platform::EventType::LeftMouseUp, inside));
    EXPECT_EQ(info->Tracking(), 0);
    // The whole log is compared, so the press and the drags must have issued no command and the
    // release exactly one.
    EXPECT_EQ(commandLog, (mapkit::Log{"edit summary table"}));
}

TEST_F(SummaryWidgetTest, AReleaseOutsideOpensNothing) {
    auto part = MakeMapItemPart(ItemPartCode{38}, ViewOf(info));
    SPoint const c =
        dynamic_cast<MapItemPartSummaryTableWidget*>(part.get())->ActiveRect().Center();
    part->MouseDown(Event(platform::EventType::LeftMouseDown, QPointF(c.x, c.y)));
    // No drag comes before this release, so the tracking still stands at 38 from the press. The
    // release's own position has to decide that nothing opens.
    part->MouseUp(Event(platform::EventType::LeftMouseUp, QPointF(c.x + 100, c.y + 50)));
    EXPECT_EQ(info->Tracking(), 0);
    EXPECT_TRUE(commandLog.empty());
    // Without an item view the widget has no rectangle and still takes the press.
    MapItemPartSummaryTableWidget bare(nullptr);
    EXPECT_TRUE(bare.ActiveRect().IsEmpty());
    EXPECT_TRUE(bare.MouseDown(Event(platform::EventType::LeftMouseDown, QPointF())));
}

}  // namespace
}  // namespace plx
