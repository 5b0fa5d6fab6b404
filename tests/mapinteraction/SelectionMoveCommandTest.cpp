// The keyboard's selection commands: Down with nothing or several rows selected, Home and End,
// Page Down by a visible height of rows, the Shift range over A, B, C, D grown and shrunk, and on
// the map Down into a note, Up out of the container, Left and Right among siblings; every move
// that changes the selection is one "Select" step and one that does not files nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerSelectActions.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextSelection.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using commandkit::View;

class SelectionMoveTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        // A container of its own whose rows are A, B, C, D (B holds "inner").
        box = Make("box");
        for (char const* name : {"A", "B", "C", "D"}) rows.push_back(Note(name, 0, 0, 2, 1, box));
        inner = Note("inner", 0, 0, 1, 1, rows[1]);
        Show(box);
        Become(View::kOutline);
        Shown();
        HypertextSelection(doc.get()).SetAnchorNode(nullptr);
        undo.CloseGroup();
    }
    // Every row with a valid record; B closed.
    void Shown() {
        for (Node* row : rows) Record(row, true);
        // B is closed: its child is no row, and not drawn.
        Record(inner, false);
        map->InfoFor(rows[1])->SetExpanded(false);
    }
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        NodeVector notes = map->Selector().SelectedNotes();
        notes.SortByOutlineOrder();
        for (Node* note : notes) names.push_back(NodeFacade(note).Name());
        return names;
    }
    Node* AnchorNote() const { return HypertextSelection(doc.get()).AnchorNode(); }

    Node* box = nullptr;
    std::vector<Node*> rows;
    Node* inner = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SelectionMoveTest, DownWithNothingSelectedTakesTheFirstRowAsAnchor) {
    map->Selector().ClearSelection();
    Run("moveDown:");
    EXPECT_EQ(Selected(), Names{"A"});
    EXPECT_EQ(AnchorNote(), rows[0]);
}

TEST_F(SelectionMoveTest, DownStartsFromTheLastSelectedRowAndUpFromTheFirst) {
    SelectInOrder({rows[2], rows[0]});
    Run("moveDown:");
    EXPECT_EQ(Selected(), Names{"D"});
    SelectInOrder({rows[3], rows[1]});
    Run("moveUp:");
    EXPECT_EQ(Selected(), Names{"A"});
}

TEST_F(SelectionMoveTest, EndAndHomeStopAtTheLastAndFirstRows) {
    SelectInOrder({rows[1]});
    Run("moveToEnd:");
    EXPECT_EQ(Selected(), Names{"D"});
    Run("moveToStart:");
    EXPECT_EQ(Selected(), Names{"A"});
}

TEST_F(SelectionMoveTest, PageDownMovesAVisibleHeightOfRowsLessOne) {
    for (int i = 0; i < 20; ++i) rows.push_back(Note("R" + std::to_string(i), 0, 0, 2, 1, box));
    Shown();
    map->port = SRect(0, 0, 400, 400);
    SelectInOrder({rows[0]});
    // 400 points at 32 a row: floor(12.5 - 1) = 11 rows (B's closed child is no row).
    Run("pageDown:");
    EXPECT_EQ(Selected(), Names{"R7"});
    Run("pageUp:");
    EXPECT_EQ(Selected(), Names{"A"});
}

TEST_F(SelectionMoveTest, ShiftGrowsAndShrinksTheRangeFromItsAnchor) {
    SelectInOrder({rows[1]});
    Run("moveDownAndExtendSelection:");
    EXPECT_EQ(Selected(), (Names{"B", "C"}));
    EXPECT_EQ(AnchorNote(), rows[2]);
    Run("moveDownAndExtendSelection:");
    EXPECT_EQ(Selected(), (Names{"B", "C", "D"}));
    std::size_t const steps = undo.UndoCount();
    Run("moveUpAndExtendSelection:");
    EXPECT_EQ(Selected(), (Names{"B", "C"}));
    Run("moveUpAndExtendSelection:");
    EXPECT_EQ(Selected(), Names{"B"});
    // Taking rows out of the range filed nothing.
    EXPECT_EQ(undo.UndoCount(), steps);
    Run("moveUpAndExtendSelection:");
    EXPECT_EQ(Selected(), (Names{"A", "B"}));
    EXPECT_EQ(undo.UndoActionName(), "Select");
}

TEST_F(SelectionMoveTest, AMoveIsOneSelectStepAndNoMoveFilesNothing) {
    SelectInOrder({rows[0]});
    std::size_t const steps = undo.UndoCount();
    Run("moveUp:");
    EXPECT_EQ(Selected(), Names{"A"});
    EXPECT_EQ(undo.UndoCount(), steps);
    Run("moveDown:");
    EXPECT_EQ(Selected(), Names{"B"});
    EXPECT_EQ(undo.UndoActionName(), "Select");
    EXPECT_EQ(undo.UndoCount(), steps + 1);
}

TEST_F(SelectionMoveTest, LeftAndRightNeedANoteWithChildrenAndNotTheBrowser) {
    SelectInOrder({rows[0]});
    EXPECT_FALSE(Enabled("moveLeft:"));
    EXPECT_FALSE(Enabled("moveRight:"));
    SelectInOrder({rows[1]});
    EXPECT_TRUE(Enabled("moveLeft:"));
    EXPECT_TRUE(Enabled("moveRight:"));
    Become(View::kBrowser);
    EXPECT_FALSE(Enabled("moveLeft:"));
}

TEST_F(SelectionMoveTest, OnTheMapUpLeavesTheContainerAndLeftAndRightGoToSiblings) {
    Become(View::kMap);
    Shown();
    SelectInOrder({rows[1]});
    Run("moveRight:");
    EXPECT_EQ(Selected(), Names{"C"});
    SelectInOrder({rows[1]});
    Run("moveLeft:");
    EXPECT_EQ(Selected(), Names{"A"});
    Run("moveUp:");
    EXPECT_EQ(map->Parent(), root);
    EXPECT_EQ(map->Selector().SelectedNote(), box);
    Run("moveUp:");
    EXPECT_EQ(map->Parent(), root);
}

TEST_F(SelectionMoveTest, OnTheMapDownOpensTheLastSelectedNote) {
    Become(View::kMap);
    Shown();
    LayoutInfo* info = map->InfoFor(rows[1]);
    map->InstallView(info);
    SelectInOrder({rows[0], rows[1]});
    Run("moveDown:");
    EXPECT_EQ(map->Parent(), rows[1]);
}

}  // namespace
}  // namespace plx
