// The pane's key attributes reordered by dragging a row (only from this table, only between
// rows) and removed with Delete, each one undo step.

#include "textpane/PlxTextPaneKeyAttributes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/NodeFacade.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/Responder.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneFixture.h"
#include "widgets/ValueCellView.h"

namespace plx {
namespace {

using test::operator<<;
using Names = std::vector<std::string>;

// `from` is the row taken and `row` the gap it goes to, counted before the move: with three names,
// gap 0 is above the first and gap 3 below the last. No value in `moved` means that the move is
// refused.
struct MoveCase {
    char const* label;
    int from;
    int row;
    std::optional<Names> moved;
};

class KeyAttributeMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(KeyAttributeMoves, MoveTheNameBeforeTheRow) {
    EXPECT_EQ(KeyAttributesView::Moved({"A", "B", "C"}, GetParam().from, GetParam().row),
              GetParam().moved);
}

// Moving down, the gap shifts once the name is taken out: A from 0 to gap 3 leaves B, C and lands
// at index 2. Moving up needs no shift, as with C from 2 to gap 0. A move that changes nothing is
// refused like one out of range.
MoveCase const kMoves[] = {
    {"first_below_the_last", 0, 3, Names{"B", "C", "A"}},
    {"last_to_the_top", 2, 0, Names{"C", "A", "B"}},
    {"middle_to_the_top", 1, 0, Names{"B", "A", "C"}},
    {"onto_itself", 1, 1, std::nullopt},
    {"from_before_the_list", -1, 0, std::nullopt},
    {"from_past_the_list", 3, 0, std::nullopt},
    {"to_past_the_end", 0, 4, std::nullopt},
    {"to_before_the_list", 2, -1, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Rows, KeyAttributeMoves, ::testing::ValuesIn(kMoves), test::CaseName());

// The pane shows one note with three key attributes. The note stores them as a single string with
// semicolons, so List() tells what was saved, whatever the table displays.
class KeyAttributesTable : public test::TextPaneFixture {
protected:
    void SetUp() override {
        TextPaneFixture::SetUp();
        note = Make("Keyed");
        NodeFacade(note).SetString("KeyAttributes", "Width;Height;Xpos");
        pane->UpdateFor({note});
    }
    KeyAttributesView& Table() { return *pane->KeyAttributes(); }
    std::string List() { return NodeFacade(note).GetString("KeyAttributes"); }

    Node* note = nullptr;
};

// Twenty key attributes: every one is a row, fifteen of them shown and the rest scrolled to.
TEST_F(KeyAttributesTable, TwentyAttributesShowFifteenRows) {
    std::string names;
    for (char const* name : {"Width", "Height", "Xpos", "Ypos", "Color", "Color2", "Subtitle",
                             "URL", "Checked", "Tags", "BadgeSize", "Opacity", "Shape", "Pattern",
                             "Lock", "Created", "Modified", "Flags", "Badge", "NameFont"})
        names += std::string(names.empty() ? "" : ";") + name;
    NodeFacade(note).SetString("KeyAttributes", names);
    // Selecting nothing in between makes the next call a real change of selection; the note is the
    // same one, only its list is new.
    pane->UpdateFor({});
    pane->UpdateFor({note});
    ASSERT_EQ(Table().NumberOfRows(), 20);
    // The rows' height is cut to whole pixels before the 4 is added: with rows of 17.5, fifteen
    // make 262.5, cut to 262, and the result is 266.
    int const fifteen = int(15 * Table().RowHeight()) + 4;
    EXPECT_EQ(Table().WantedHeight(), fifteen);
    NodeFacade(note).SetString("KeyAttributes", "Width;Height");
    pane->UpdateFor({});
    pane->UpdateFor({note});
    // Below fifteen rows the height follows the number of rows.
    EXPECT_EQ(Table().WantedHeight(), int(2 * Table().RowHeight()) + 4);
}

TEST_F(KeyAttributesTable, ADropBetweenRowsIsOneUndoStep) {
    using Drop = KeyAttributesView::Drop;
    ASSERT_EQ(Table().NumberOfRows(), 3);
    // Width goes from row 0 to the gap below the last row; the second drop takes it from row 2
    // back to the top.
    EXPECT_TRUE(Table().AcceptDrop(0, Drop{3, KeyAttributesView::DropOperation::kAbove}));
    // Closing the group after each drop makes it a step of its own, so that the two can be undone
    // one at a time below.
    undo.CloseGroup();
    EXPECT_EQ(List(), "Height;Xpos;Width");
    EXPECT_EQ(undo.UndoActionName(), "Change Key Attributes");
    EXPECT_TRUE(Table().AcceptDrop(2, Drop{0, KeyAttributesView::DropOperation::kAbove}));
    undo.CloseGroup();
    EXPECT_EQ(List(), "Width;Height;Xpos");
    undo.Undo();
    EXPECT_EQ(List(), "Height;Xpos;Width");
    undo.Undo();
    EXPECT_EQ(List(), "Width;Height;Xpos");
}

// Only a gap between rows gives the name a new place. The refused drop must leave no undo step
// behind either.
TEST_F(KeyAttributesTable, ADropOntoARowIsRefused) {
    EXPECT_FALSE(Table().AcceptDrop(0, {2, KeyAttributesView::DropOperation::kOn}));
    EXPECT_EQ(List(), "Width;Height;Xpos");
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(KeyAttributesTable, TheMiddleOfARowIsOntoItAndItsEdgesBetween) {
    int const top = Table().rowViewportPosition(1);
    int const height = Table().rowHeight(1);
    // One pixel inside row 1's top edge is the gap above it, gap 1; one pixel inside its bottom
    // edge is the gap below, gap 2.
    EXPECT_EQ(Table().DropAt({5, top + 1}).row, 1);
    EXPECT_EQ(Table().DropAt({5, top + 1}).operation, KeyAttributesView::DropOperation::kAbove);
    EXPECT_EQ(Table().DropAt({5, top + height / 2}).operation,
              KeyAttributesView::DropOperation::kOn);
    EXPECT_EQ(Table().DropAt({5, top + height - 1}).row, 2);
    // Far below the table is gap 3, the number of rows, which puts a dropped name last.
    EXPECT_EQ(Table().DropAt({5, 10000}).row, 3) << "below the last row";
}

TEST_F(KeyAttributesTable, ADropFromElsewhereIsRefused) {
    // The data a row of this table would carry, but not dragged from it.
    QMimeData data;
    data.setData(QString::fromLatin1(KeyAttributesView::kDragFlavor), "0");
    // Just inside the bottom edge of row 2, which counts as a gap, so the position gives no reason
    // to refuse the drop.
    QPoint const at(5, Table().rowViewportPosition(2) + Table().rowHeight(2) - 1);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent directly with no drag under way, so the event has no source widget to show that it came
    // from this table.
    QCoreApplication::sendEvent(Table().viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(List(), "Width;Height;Xpos");
}

TEST_F(KeyAttributesTable, DeleteRemovesTheSelectedName) {
    Table().SelectRow(1);
    QTest::keyClick(&Table(), Qt::Key_Delete);
    undo.CloseGroup();
    EXPECT_EQ(List(), "Width;Xpos");
    EXPECT_EQ(undo.UndoActionName(), "Delete Key Attribute");
    // The table follows the deletion by itself, with no new UpdateFor.
    EXPECT_EQ(Table().NumberOfRows(), 2);
    undo.Undo();
    EXPECT_EQ(List(), "Width;Height;Xpos");
}

TEST_F(KeyAttributesTable, ReturnEditsTheSelectedValueAndUndoTakesItBack) {
    NodeFacade(note).SetString("KeyAttributes", "Subtitle");
    pane->UpdateFor({});
    pane->UpdateFor({note});
    Table().SelectRow(0);
    QTest::keyClick(&Table(), Qt::Key_Return);
    // Asks for the cell without having one made, so a missing cell comes back as null.
    ValueCellView* cell = Table().ValueCell(0, platform::MakeIfNeeded::kNo);
    ASSERT_NE(cell, nullptr);
    QLineEdit& editor = cell->Field();
    QTest::keyClicks(&editor, "Hello");
    // The first Return began the edit; this one ends it and stores the text.
    QTest::keyClick(&editor, Qt::Key_Return);
    undo.CloseGroup();
    EXPECT_EQ(NodeFacade(note).GetString("Subtitle"), "Hello");
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(NodeFacade(note).GetString("Subtitle"), "");
    EXPECT_FALSE(undo.CanUndo()) << "one edit, one step";
}

// Departure: without a selected row nothing is stored and no empty undo step is filed.
TEST_F(KeyAttributesTable, DeleteWithoutASelectedRowDoesNothing) {
    Table().clearSelection();
    QTest::keyClick(&Table(), Qt::Key_Delete);
    EXPECT_EQ(List(), "Width;Height;Xpos");
    EXPECT_FALSE(undo.CanUndo());
}

// The menu's Delete Key Attribute reaches the table through the pane, and only with a row chosen.
TEST_F(KeyAttributesTable, TheDeleteCommandNeedsASelectedRow) {
    QAction item;
    platform::Responder::SetActionName(item, "deleteKeyAttribute:");
    Table().clearSelection();
    // Validation starts at the pane's text, not at the table, so the command is enabled only if
    // the pane passes the question on.
    EXPECT_FALSE(platform::Responder::ValidateAction(item, &Text()));
    Table().SelectRow(0);
    ASSERT_TRUE(platform::Responder::ValidateAction(item, &Text()));
    ASSERT_TRUE(Text().TryToPerform("deleteKeyAttribute:", &item));
    undo.CloseGroup();
    EXPECT_EQ(List(), "Height;Xpos");
    EXPECT_EQ(undo.UndoActionName(), "Delete Key Attribute");
}

TEST_F(KeyAttributesTable, TheDisclosureButtonHidesAndShowsTheTable) {
    auto* button = pane->View()->findChild<QToolButton*>(QStringLiteral("hideKeyAttributes"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(button->isHidden());
    button->click();
    // The choice is stored in the note, and the button shows the opposite of the attribute:
    // checked means that the table is shown.
    EXPECT_TRUE(NodeFacade(note).GetBoolean("HideKeyAttributes"));
    EXPECT_FALSE(button->isChecked());
    // isHidden reads the widget's own flag; isVisible would also be false whenever a parent is not
    // on the screen.
    EXPECT_TRUE(Table().isHidden());
    button->click();
    EXPECT_FALSE(NodeFacade(note).GetBoolean("HideKeyAttributes"));
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(Table().isHidden());
    // A note without key attributes: nothing to disclose. Departure: the button is hidden, not
    // only transparent, so the pane's title keeps its place.
    Node* plain = Make("Plain");
    pane->UpdateFor({plain});
    EXPECT_FALSE(button->isEnabled());
    // With nothing to disclose, the button still goes back to its checked state.
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(button->isHidden());
}

}  // namespace
}  // namespace plx
