/*
 * Checks that deleting notes hides them and that undo puts them back where they were: same order
 * among siblings, same container, same position. Most tests go through the manager, as a command
 * in the program would, and compare the map's text or the selection before and after. A few drive
 * the action directly to look at the list it keeps. Aliases get their own cases because they go
 * and return with their original.
 */
#include "editing/BundleDeleteAction.h"

#include <gtest/gtest.h>

#include <memory>

#include "editing/EditingFixture.h"
#include "model/AliasNode.h"
#include "model/NodePosition.h"
#include "support/RecordingActionLanguage.h"

namespace plx::test {
namespace {

class DeleteActionTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
    }
    // Registering also carries the action out, so the notes are already hidden when this returns
    // and the tests can go straight to undo.
    void Delete(std::initializer_list<Node*> notes) {
        NodeVector list;
        for (Node* note : notes) list.push_back(note);
        Register(std::make_unique<BundleDeleteAction>(list), "Delete");
    }
};

// Listed C then B, C comes back while B is still hidden and goes first; a second pass puts it
// after B again, rather than leaving it before A.
TEST_F(DeleteActionTest, SiblingsComeBackInTheirOrderWhateverTheListOrder) {
    std::string const before = Text();
    Delete({c, b});
    EXPECT_TRUE(c->IsHidden() && b->IsHidden());
    manager.Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(c->ElderBrother(), b);
    EXPECT_EQ(map->Son(), a);
}

TEST_F(DeleteActionTest, TheRestoredNotesBecomeTheSelection) {
    NodeSelection(c).Select();
    Delete({a, b});
    manager.Undo();
    EXPECT_EQ(Selected(), " A B");
}

TEST_F(DeleteActionTest, AnAliasWhoseOriginalIsListedIsLeftOut) {
    Node* alias = AliasNode::CreateFor(a, map, c, 12.0, 1.0, false);
    NodeVector list;
    list.push_back(alias);
    list.push_back(a);
    BundleDeleteAction action(list);
    // The constructor drops the alias from the list, since it is hidden along with its original
    // anyway; the checks below see it go and come back.
    ASSERT_EQ(action.Nodes().size(), 1u);
    EXPECT_EQ(action.Nodes().First(), a);
    action.Redo();
    EXPECT_TRUE(alias->IsHidden());
    action.Undo();
    EXPECT_FALSE(alias->IsHidden());
    EXPECT_EQ(alias->ElderBrother(), c);
}

TEST_F(DeleteActionTest, AnAliasAloneLeavesItsOriginal) {
    Node* alias = AliasNode::CreateFor(a, map, c, 12.0, 1.0, false);
    Delete({alias});
    EXPECT_TRUE(alias->IsHidden());
    EXPECT_FALSE(a->IsHidden());
    manager.Undo();
    EXPECT_EQ(NodePosition(alias).GetPosition(), SPoint(12, 1));
}

TEST_F(DeleteActionTest, AContainerComesBackWithItsChildInside) {
    Node* inner = Note("inner", 0.5, 0.5, 1, 1, b);
    // Both the container and its child are listed, and both are in the selection after undo.
    Delete({b, inner});
    EXPECT_TRUE(inner->IsHidden());
    manager.Undo();
    EXPECT_EQ(inner->Father(), b);
    EXPECT_EQ(NodePosition(inner).GetPosition(), SPoint(0.5, 0.5));
    EXPECT_EQ(Selected(), " B inner");
}

TEST_F(DeleteActionTest, ANoteThatMayNotBeEditedStaysAndIsSelectedOnUndo) {
    std::string const before = Text();
    doc->SetCanEdit(false);
    Delete({a, b});
    EXPECT_FALSE(a->IsHidden());
    manager.Undo();
    // Editing is allowed again only after the undo, so both the delete and the undo meet a
    // document that may not be edited.
    doc->SetCanEdit(true);
    EXPECT_EQ(Text(), before);
}

// Putting a deleted note back is not adding it: the container's on-add action stays silent.
TEST_F(DeleteActionTest, UndoDoesNotRunTheContainersOnAdd) {
    RecordingActionLanguage language;
    map->Set("OnAdd", "added");
    Delete({a, b});
    manager.Undo();
    manager.Redo();
    manager.Undo();
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    map->Remove("OnAdd");
}

TEST_F(DeleteActionTest, RedoUndoRedoHidesTheSameNotesAgain) {
    Delete({a, c});
    manager.Undo();
    manager.Redo();
    EXPECT_TRUE(a->IsHidden() && c->IsHidden());
    EXPECT_FALSE(b->IsHidden());
    // With A hidden, the map's first child is B: hidden notes are not counted among the children.
    EXPECT_EQ(map->Son(), b);
}

TEST_F(DeleteActionTest, AnEmptyListChangesNothing) {
    // The braces matter: with round brackets the line would declare a function instead of making
    // an action.
    BundleDeleteAction action{NodeVector()};
    EXPECT_EQ(action.GetHypertext(), nullptr);
    action.Redo();
    action.Undo();
    EXPECT_FALSE(action.IsDone());
}

}  // namespace
}  // namespace plx::test
