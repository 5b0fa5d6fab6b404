/*
 * Checks the actions that make, move and rename single notes, with attention to which note they
 * hold and what each undo and redo does to it. A creation builds its note hidden in the
 * constructor; registering runs the first redo, which shows it, and from then on undo and redo
 * hide and show the same note. Tests that need the note early therefore ask the action for it
 * before handing the action to the manager. The view is told of each showing while it exists, but
 * the entry does not keep it alive.
 */
#include "editing/NodeCreateAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/EditingFixture.h"
#include "editing/NodeCleanupAction.h"
#include "model/Adornment.h"
#include "model/AliasNode.h"
#include "model/NodePosition.h"
#include "support/RecordingActionLanguage.h"

namespace plx::test {
namespace {

// The view told of new notes.
class CreateRecordingActor : public PlxActor {
public:
    // Takes part in two kinds of test: what the view is told, and whether an entry keeps the view
    // alive.
    void DidCreate(Node* note, bool editName) override { told.push_back({note, editName}); }
    std::vector<std::pair<Node*, bool>> told;
};

class CreateActionTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
    }
};

// The maker runs the container's on-add action; building the action does not run it again, nor
// do undo and redo.
TEST_F(CreateActionTest, TheContainersOnAddRunsOnceWhenTheNoteIsMade) {
    // Installed before the action is built, because the on-add action already runs while the note
    // is being made.
    RecordingActionLanguage language;
    map->Set("OnAdd", "added");
    Register(std::make_unique<NodeCreateAction>("untitled", map, b, 10.0, 1.0, PlxActorRef()),
             "Create note");
    manager.Undo();
    manager.Redo();
    // Comparing the whole list checks both that the container's action ran once and that it ran on
    // the new note.
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"added@untitled"});
    map->Remove("OnAdd");
}

TEST_F(CreateActionTest, TheNameIsEditedOnTheFirstRedoOnly) {
    auto actor = std::make_shared<CreateRecordingActor>();
    auto action = std::make_unique<NodeCreateAction>("untitled", map, b, 10.0, 1.0, actor);
    Node* made = action->CreatedNode();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsHidden());  // made when built, shown by the first redo
    Register(std::move(action), "Create note");
    manager.Undo();
    manager.Redo();
    // Two calls, one from the redo on registering and one from the later redo; undo tells the view
    // nothing.
    ASSERT_EQ(actor->told.size(), 2u);
    EXPECT_EQ(actor->told[0], std::make_pair(made, true));
    EXPECT_EQ(actor->told[1], std::make_pair(made, false));
}

TEST_F(CreateActionTest, UndoHidesTheNoteAndSelectsTheElder) {
    Register(std::make_unique<NodeCreateAction>("untitled", map, b, 10.0, 1.0, PlxActorRef()),
             "Create note");
    // The new note follows the elder it was given, so it is B's next brother.
    Node* made = b->Brother();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "untitled");
    manager.Undo();
    EXPECT_TRUE(made->IsHidden());
    EXPECT_EQ(Selected(), " B");
}

// With no elder there is no note for undo to go back to, so the selection must not be touched. A
// is selected first to make that visible.
TEST_F(CreateActionTest, UndoWithoutAnElderSelectsNothing) {
    NodeSelection(a).Select();
    Register(std::make_unique<NodeCreateAction>("untitled", map, nullptr, 10.0, 1.0, PlxActorRef()),
             "Create note");
    manager.Undo();
    EXPECT_EQ(Selected(), " A");  // left as it was
}

TEST_F(CreateActionTest, AChosenPlaceIsKeptThroughUndoAndRedo) {
    // This constructor takes no coordinates, so the action chooses the place itself. Undo and redo
    // must not choose again, since the result could differ once other notes have moved.
    auto action = std::make_unique<NodeCreateAction>("untitled", map, a, PlxActorRef());
    Node* made = action->CreatedNode();
    Register(std::move(action), "Create note");
    SPoint const placed = NodePosition(made).GetPosition();
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(NodePosition(made).GetPosition(), placed);
    EXPECT_EQ(made->ElderBrother(), a);
}

TEST_F(CreateActionTest, SeveralCreatedNotesStandInARowHalfAUnitApart) {
    auto action = std::make_unique<NodeCreateAction>("untitled", map, b, 10.0, 3.0, PlxActorRef());
    Node* n1 = Note("one", 0, 0, 2, 1, map);
    Node* n2 = Note("two", 0, 0, 4, 1, map);
    Node* n3 = Note("three", 0, 0, 1, 1, map);
    NodeVector imported;
    for (Node* note : {n1, n2, n3}) imported.push_back(note);
    // Hands the imported notes over before registering, so that the first redo already covers them
    // and undo hides all three.
    action->CreatedNodes(imported);
    Register(std::move(action), "Create note");
    EXPECT_EQ(NodePosition(n1).GetPosition(), SPoint(10, 3));
    EXPECT_EQ(NodePosition(n2).GetPosition(), SPoint(12.5, 3));
    EXPECT_EQ(NodePosition(n3).GetPosition(), SPoint(17, 3));
    // In the outline too they follow the elder in the row's order.
    EXPECT_EQ(n1->ElderBrother(), b);
    EXPECT_EQ(n2->ElderBrother(), n1);
    EXPECT_EQ(n3->ElderBrother(), n2);
    manager.Undo();
    EXPECT_TRUE(n1->IsHidden() && n2->IsHidden() && n3->IsHidden());
}

// Nearness is measured to a note's centre, and a tie goes to the earlier child. A null container
// gives null.
TEST_F(CreateActionTest, FindNodeNearTakesTheFirstOfEquallyNearAndNeverAnAdornment) {
    Node* container = Note("pair", 0, 20, 10, 10);
    Node* first = Note("first", 0, 0, 2, 2, container);
    Note("second", 4, 0, 2, 2, container);
    // Its centre lies on the point, but an adornment is never the nearest note.
    Node* frame = Adornment::Create(container, nullptr, 2, 0, false);
    frame->SetDouble("Width", 2);
    frame->SetDouble("Height", 2);
    // Built without a parent, so it makes no note and serves only to call the search.
    NodeCreateAction probe("untitled", nullptr, nullptr, PlxActorRef());
    // The centres (1, 1) and (5, 1) are both 2 from (3, 1).
    EXPECT_EQ(probe.FindNodeNear(container, 3, 1), first);
    EXPECT_EQ(probe.FindNodeNear(nullptr, 3, 1), nullptr);
    EXPECT_EQ(probe.CreatedNode(), nullptr);  // no parent: nothing made
}

// Giving the note's own container and elder without coordinates must not send the note to a newly
// chosen place.
TEST_F(CreateActionTest, MovingToThePlaceItHasKeepsThePosition) {
    NodeMoveAction move(b, map, a);
    move.Redo();
    EXPECT_EQ(NodePosition(b).GetPosition(), SPoint(4, 1));
    EXPECT_EQ(b->ElderBrother(), a);
}

// The action must not swap the alias for its original: only the alias changes its parent, while A
// stays in the map. Undo restores parent, elder and position together.
TEST_F(CreateActionTest, MovingAnAliasMovesTheAliasItself) {
    Node* alias = AliasNode::CreateFor(a, map, b, 9.0, 1.0, false);
    Register(std::make_unique<NodeMoveAction>(alias, root, 2.0, 2.0), "Move");
    EXPECT_EQ(alias->Father(), root);
    EXPECT_EQ(a->Father(), map);
    manager.Undo();
    EXPECT_EQ(alias->Father(), map);
    EXPECT_EQ(alias->ElderBrother(), b);
    EXPECT_EQ(NodePosition(alias).GetPosition(), SPoint(9, 1));
}

// Moving a hidden note counts as showing it at the new place, so undo only hides it again. It
// stays at (12, 1) and does not return to where it lay before.
TEST_F(CreateActionTest, MovingAHiddenNoteShowsItAndUndoHidesItWhereItIs) {
    b->Hide(true);
    Register(std::make_unique<NodeMoveAction>(b, map, 12.0, 1.0), "Move");
    EXPECT_FALSE(b->IsHidden());
    EXPECT_EQ(NodePosition(b).GetPosition(), SPoint(12, 1));
    manager.Undo();
    EXPECT_TRUE(b->IsHidden());
    EXPECT_EQ(NodePosition(b).GetPosition(), SPoint(12, 1));
}

TEST_F(CreateActionTest, AClosedActorIsNotKeptAlive) {
    auto actor = std::make_shared<CreateRecordingActor>();
    // A weak pointer can watch the actor without keeping it alive itself, so any owner left after
    // the reset must be the entry.
    std::weak_ptr<CreateRecordingActor> watch = actor;
    Register(std::make_unique<NodeCreateAction>("untitled", map, b, 10.0, 1.0, actor),
             "Create note");
    manager.Undo();
    actor.reset();  // the window closes while the entry waits
    EXPECT_TRUE(watch.expired());
    manager.Redo();  // nobody to tell; the note still comes back
    EXPECT_FALSE(b->Brother()->IsHidden());
}

// Rename has to act on the alias it was given, whereas the cleanup action given the same alias
// answers with the original, A.
TEST_F(CreateActionTest, RenameEditsTheVeryNoteGiven) {
    Node* alias = AliasNode::CreateFor(a, map, b, 9.0, 1.0, false);
    RenameAction rename(alias, "other");
    EXPECT_EQ(rename.GetNode(), alias);
    EXPECT_EQ(NodeCleanupAction(alias, 1.0, false).GetNode(), a);  // the base holds the original
}

}  // namespace
}  // namespace plx::test
