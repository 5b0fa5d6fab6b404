// The order and indent commands: selected neighbours move as one block, adornments pass only
// adornments, indent and outdent keep the notes' order and open the new father, each command is
// one undo step, and indenting is offered only where the view indents.

#include <gtest/gtest.h>

#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerMoveAction.h"
#include "mapview/PlxMapSelector.h"
#include "model/Adornment.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using Names = std::vector<std::string>;

// A new fixture object is built for each test, so every test starts from the children A, B, C, D
// in that order, and the moves of one test can't reach the next.
class NoteOrderTest : public CommandFixture {
protected:
    // The base set-up runs first because the notes hang below its container. Show comes last, once
    // all four notes exist.
    void SetUp() override {
        CommandFixture::SetUp();
        shown = Make("shown", container);
        a = Make("A", shown);
        b = Make("B", shown);
        c = Make("C", shown);
        d = Make("D", shown);
        Show(shown);
    }
    // The adornment lands right after the elder among the children of shown, or before all of them
    // when the elder is null.
    Node* Adorn(std::string const& name, Node* elder) {
        Node* made = Adornment::Create(shown, elder, 0, 0, false);
        made->SetName(name);
        return made;
    }
    Node* shown = nullptr;
    Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(NoteOrderTest, SelectedNeighboursMoveUpAsOneBlockAndStopAtTheStart) {
    // B and C move together past A, their one neighbour above, giving B, C, A, D. The second run
    // finds the block at the start and leaves the order alone.
    SelectInOrder({b, c});
    Run("moveNoteUp:");
    EXPECT_EQ(Order(shown), (Names{"B", "C", "A", "D"}));
    EXPECT_EQ(undo.UndoActionName(), "Move");
    Run("moveNoteUp:");
    EXPECT_EQ(Order(shown), (Names{"B", "C", "A", "D"}));
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
}

TEST_F(NoteOrderTest, ABlockAtTheStartStays) {
    // The block holds the first note, so the command is disabled, and running it regardless must
    // not rotate A and B.
    SelectInOrder({a, b});
    EXPECT_FALSE(Enabled("moveNoteUp:"));
    Run("moveNoteUp:");
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
    SelectInOrder({c, d});
    Run("moveNoteDown:");
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
    // Selected in reverse, yet the block keeps the order of the children: C passes above it and A
    // still precedes B.
    SelectInOrder({b, a});
    Run("moveNoteDown:");
    EXPECT_EQ(Order(shown), (Names{"C", "A", "B", "D"}));
}

TEST_F(NoteOrderTest, AnAdornmentPassesOnlyAdornments) {
    Node* first = Adorn("X", nullptr);  // X, A, B, Y, C, D
    Node* second = Adorn("Y", b);
    SelectInOrder({second});
    EXPECT_TRUE(Enabled("moveNoteUp:"));
    // Y skips A and B and lands just before X, the next adornment above it.
    Run("moveNoteUp:");
    EXPECT_EQ(Order(shown), (Names{"Y", "X", "A", "B", "C", "D"}));
    // Brings back X, A, B, Y, C, D, from which the next expectation is counted.
    undo.Undo();
    SelectInOrder({first});
    EXPECT_FALSE(Enabled("moveNoteUp:"));
    Run("moveNoteDown:");
    EXPECT_EQ(Order(shown), (Names{"A", "B", "Y", "X", "C", "D"}));
    undo.Undo();
    // To the front of the adornments, not of the notes; to the back of them likewise.
    SelectInOrder({second});
    Run("moveToFront:");
    EXPECT_EQ(Order(shown), (Names{"Y", "X", "A", "B", "C", "D"}));
    // Y goes right after X, the last of the other adornments, and not behind D.
    Run("sendToBack:");
    EXPECT_EQ(Order(shown), (Names{"X", "Y", "A", "B", "C", "D"}));
    SelectInOrder({first});
    Run("sendToBack:");
    EXPECT_EQ(Order(shown), (Names{"Y", "X", "A", "B", "C", "D"}));
}

TEST_F(NoteOrderTest, FrontAndBackMoveTheSelectedNoteAndTitleTheItem) {
    SelectInOrder({c});
    // Validation finds the command by the action name stored on the item and writes the title into
    // that same item, so the text is read only afterwards.
    QAction item;
    platform::Responder::SetActionName(item, "moveToFront:");
    EXPECT_TRUE(ours->ValidateMenuItem(item));
    EXPECT_EQ(item.text().toStdString(), map->MoveToFrontTitle());
    Run("moveToFront:");
    EXPECT_EQ(Order(shown), (Names{"C", "A", "B", "D"}));
    // C is already first, so there is nowhere left to move it.
    EXPECT_FALSE(Enabled("moveToFront:"));
    Run("sendToBack:");
    EXPECT_EQ(Order(shown), (Names{"A", "B", "D", "C"}));
    EXPECT_FALSE(Enabled("sendToBack:"));
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
}

TEST_F(NoteOrderTest, IndentPutsTheNotesIntoTheirElderInOrderWithOneUndo) {
    map->BeOutline();
    LayoutInfo* row = Record(a, true);
    // Closing A's row beforehand makes the later Expanded check prove that the command opened it.
    row->SetExpanded(false);
    // Selected backwards on purpose: the notes must arrive under A as B, C, their order as
    // children, not as C, B.
    SelectInOrder({c, b});
    ASSERT_TRUE(Enabled("indentSelectedNotes:"));
    Run("indentSelectedNotes:");
    EXPECT_EQ(Order(shown), (Names{"A", "D"}));
    EXPECT_EQ(Order(a), (Names{"B", "C"}));
    EXPECT_TRUE(map->InfoFor(a)->Expanded());
    EXPECT_EQ(undo.UndoActionName(), "Indent");
    undo.Undo();
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
    EXPECT_TRUE(Order(a).empty());
}

TEST_F(NoteOrderTest, OutdentPutsTheNotesRightAfterTheirFatherInOrder) {
    map->BeOutline();
    Node* e = Make("E", a);
    Node* f = Make("F", a);
    Make("G", a);
    // Also selected backwards. Putting each note right after A one by one in the order E, F would
    // leave F before E, which the expected A, E, F, B rules out.
    SelectInOrder({f, e});
    ASSERT_TRUE(Enabled("outdentSelectedNotes:"));
    Run("outdentSelectedNotes:");
    EXPECT_EQ(Order(shown), (Names{"A", "E", "F", "B", "C", "D"}));
    EXPECT_EQ(Order(a), (Names{"G"}));
    EXPECT_EQ(undo.UndoActionName(), "Unindent");
    undo.Undo();
    EXPECT_EQ(Order(a), (Names{"E", "F", "G"}));
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
}

TEST_F(NoteOrderTest, IndentNeedsAnElderThatTakesChildrenAndAnIndentingView) {
    SelectInOrder({b});
    EXPECT_FALSE(Enabled("indentSelectedNotes:"));  // the map does not indent
    EXPECT_FALSE(Enabled("outdentSelectedNotes:"));
    map->BeOutline();
    EXPECT_TRUE(Enabled("indentSelectedNotes:"));
    SelectInOrder({a});
    EXPECT_FALSE(Enabled("indentSelectedNotes:"));  // no elder
    Run("indentSelectedNotes:");
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
    // A refused command must not leave an empty undo step behind.
    EXPECT_EQ(undo.UndoCount(), 0u);
    map->Selector().ClearSelection();
    EXPECT_TRUE(Enabled("indentSelectedNotes:"));  // enabled, and changes nothing
    Run("indentSelectedNotes:");
    EXPECT_EQ(Order(shown), (Names{"A", "B", "C", "D"}));
}

TEST_F(NoteOrderTest, OutdentLeavesTheRootsChildrenAndNeedsOneFather) {
    map->BeOutline();
    Node* e = Make("E", a);
    // A's father is shown while E's father is A, so there is no single place to outdent to.
    SelectInOrder({a, e});  // different fathers
    EXPECT_FALSE(Enabled("outdentSelectedNotes:"));
    Show(root);
    map->BeOutline();
    // The container's father is the root itself, so outdenting would have to put it beside the
    // root.
    SelectInOrder({container});
    EXPECT_FALSE(Enabled("outdentSelectedNotes:"));
    Run("outdentSelectedNotes:");
    EXPECT_EQ(NodeFacade(container).Father(), root);
}

}  // namespace
}  // namespace plx
