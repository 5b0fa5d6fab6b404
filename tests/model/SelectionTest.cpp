/*
 * Checks the selection of a document through the three ways to reach it: the facade for one note,
 * the facade for the document, and the policy behind both. The tests follow the order of the
 * selected notes, the anchor, and which notes are reported as changed. Change records pile up
 * until they are taken, so a test drains them before the step it wants to observe. Later tests
 * cover hidden, deleted and moved notes, and facades that have no document or note.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/ChangeFacet.h"
#include "model/History.h"
#include "model/HypertextFacade.h"
#include "model/HypertextSelection.h"
#include "model/NoSelectionPolicy.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/NoteFixture.h"
#include "model/QelvoSelectionPolicy.h"
#include "model/StChanges.h"

namespace plx::test {
namespace {

class SelectionTest : public NoteFixture {
protected:
    // The final TakeChanges throws away the records left by making the notes, so tests start with
    // none. The policy pointer is borrowed from the document, so a test that installs another
    // policy should not use it afterwards.
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("SelectionCount", AttributeType::kNumber, false);
        a = Make("A", root);
        b = Make("B", root);
        c = Make("C", root);
        policy = doc->Selection().get();
        TakeChanges();
    }

    // The notes told of a selection change since the last call, in note order.
    std::vector<Node const*> SelectionNotices() {
        std::vector<Node const*> notes;
        for (auto const& entry : TakeChanges())
            if (Has(entry.facets, kChangedSelection)) notes.push_back(entry.note);
        // Sorted by outline position so that expected lists do not depend on the order in which
        // changes were recorded.
        std::sort(notes.begin(), notes.end(), [](Node const* x, Node const* y) {
            return x->GetOutlineOrder() < y->GetOutlineOrder();
        });
        return notes;
    }

    long Count(Node* note) const { return NodeFacade(note).GetLong("SelectionCount"); }
    HypertextSelection Doc() const { return HypertextSelection(doc.get()); }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    SelectionPolicy* policy = nullptr;
};

TEST_F(SelectionTest, SelectingWithoutExtendingReplacesTheSelection) {
    NodeSelection(a).Select();
    NodeSelection(b).Select(true);
    Doc().SetAnchorNode(a);
    // Called only to discard the notices of the setup steps above.
    SelectionNotices();

    NodeSelection(c).Select();
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{c}));
    // Three notes are told: a and b because they left, c because it joined. The anchor is dropped
    // as well, since a is no longer selected.
    EXPECT_EQ(SelectionNotices(), (std::vector<Node const*>{a, b, c}));
    EXPECT_EQ(Doc().AnchorNode(), nullptr);
    EXPECT_TRUE(NodeSelection(c).IsSelected());
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(SelectionTest, ExtendingAddsAtTheEndOrTakesASelectedNoteOut) {
    NodeSelection(b).Select();
    NodeSelection(a).Select(true);
    NodeSelection(c).Select(true);
    // The list keeps the order of selection, not of the outline: b was chosen before a.
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{b, a, c}));
    SelectionNotices();

    NodeSelection(a).Select(true);
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{b, c}));
    EXPECT_EQ(SelectionNotices(), (std::vector<Node const*>{a}));
    EXPECT_EQ(Doc().SelectionCount(), 2u);
}

TEST_F(SelectionTest, ANotesOwnSelectIsItsSelectionFacades) {
    a->Select();
    b->Select();  // replaces
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{b}));
    a->Select(true);
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{b, a}));
    b->Select(true);  // extending a selected note takes it out
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{a}));
    c->Select(false);
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{c}));
    EXPECT_TRUE(c->IsSelected());
    // A hidden note cannot be selected, and the failed attempt does not clear the selection of c
    // either.
    b->Hide();
    b->Select();
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{c}));
}

TEST_F(SelectionTest, ToggleAndDeselectReachTheViews) {
    NodeSelection(a).ToggleSelection();
    NodeSelection(b).ToggleSelection();
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{a, b}));
    Doc().SetAnchorNode(b);
    SelectionNotices();
    NodeSelection(b).ToggleSelection();
    // Taking the anchor note out of the selection also clears the anchor.
    EXPECT_EQ(Doc().AnchorNode(), nullptr);
    NodeSelection(a).Deselect();
    NodeSelection(c).Deselect();  // not selected: nothing
    EXPECT_TRUE(Doc().empty());
    EXPECT_EQ(SelectionNotices(), (std::vector<Node const*>{a, b}));
}

TEST_F(SelectionTest, ReselectingCountsEveryTimeButVisitsOnlyANewlySelectedNote) {
    NodeSelection(a).Select();
    NodeSelection(a).Select();
    NodeSelection(a).Select();
    // The count rises on each of the three calls, while the history gains one entry, because only
    // the first call newly selected a.
    EXPECT_EQ(Count(a), 3);
    EXPECT_EQ(doc->GetHistory()->GetHistoryList().size(), 1u);
    NodeSelection(b).Select();
    NodeSelection(a).Select();
    EXPECT_EQ(Count(a), 4);
    // Returning to a is a fresh visit, so the history holds a, b, a while the count of a goes from
    // 3 to 4.
    EXPECT_EQ(doc->GetHistory()->GetHistoryList().size(), 3u);
    EXPECT_TRUE(doc->HasRead("B"));
}

TEST_F(SelectionTest, ClearingTellsEveryNoteThatLeftAndResetsTheDirection) {
    Doc().Select(NodeVector{a, c});
    Doc().SetAnchorNode(c);
    // With an argument these set the direction, and without one they read it back.
    Doc().IsSelectingUp(1);
    Doc().IsSelectingDown(-1);
    SelectionNotices();
    Doc().Clear();
    EXPECT_TRUE(Doc().empty());
    EXPECT_EQ(Doc().AnchorNode(), nullptr);
    EXPECT_EQ(Doc().IsSelectingUp(), 0);
    EXPECT_EQ(Doc().IsSelectingDown(), 0);
    EXPECT_EQ(SelectionNotices(), (std::vector<Node const*>{a, c}));
}

TEST_F(SelectionTest, ChangesInOneBatchAreToldOnceWhenItCloses) {
    {
        // The inner block matters: the batch closes when it goes out of scope, before the changes
        // are taken.
        StChanges batch(doc.get());
        NodeSelection(a).Select();
        NodeSelection(b).Select(true);
        NodeSelection(a).Select(true);
    }
    auto changes = TakeChanges();
    auto told = [&](Node const* note) {
        return std::count_if(changes.begin(), changes.end(), [&](auto const& entry) {
            return entry.note == note && Has(entry.facets, kChangedSelection);
        });
    };
    // Selected and then taken out again, a ends as it began, but it is still told, and told once.
    EXPECT_EQ(told(a), 1);
    EXPECT_EQ(told(b), 1);
}

TEST_F(SelectionTest, AVectorExtendingTogglesEachNote) {
    Doc().Select(NodeVector{a, b});
    // Extending flips the notes one by one: b was selected and leaves, c was not and joins, which
    // gives a and c.
    policy->SetSelection(NodeVector{b, c}, true);
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{a, c}));
    Doc().Select(NodeVector{c, b});
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{c, b}));
    policy->SetSelection(nullptr, false);  // a null note only clears
    EXPECT_TRUE(Doc().empty());
}

TEST_F(SelectionTest, HiddenNotesAreSkippedAndCannotBeSelected) {
    Doc().Select(NodeVector{a, b});
    // Two notes are selected, so there is no single one to return, whereas SelectedNode answers
    // with the first.
    EXPECT_EQ(Doc().OnlySelectedNode(), nullptr);
    EXPECT_EQ(Doc().SelectedNode(), a);
    EXPECT_EQ(HypertextFacade(doc.get()).SelectedNode(), a);
    EXPECT_EQ(HypertextFacade(doc.get()).SelectedNodes(), (NodeVector{a, b}));
    SelectionNotices();

    // Hiding takes a out of the selection and tells it, which leaves b as the only one.
    a->Hide();
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{b}));
    EXPECT_EQ(Doc().OnlySelectedNode(), b);
    EXPECT_EQ(SelectionNotices(), (std::vector<Node const*>{a}));
    NodeSelection(a).Select();
    NodeSelection(a).ToggleSelection();
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{b}));
}

TEST_F(SelectionTest, ASelectedNoteHiddenWhileInTheSelectionIsPassedOver) {
    // Hiding through the policy's own record: a note already hidden may stay selected.
    a->Hide();
    // The policy itself does not refuse a hidden note, unlike NodeSelection, so the facade has to
    // pass over it when it looks for a selected note.
    policy->SetSelection(a, false);
    EXPECT_EQ(Doc().OnlySelectedNode(), nullptr);
    EXPECT_EQ(Doc().SelectedNode(), nullptr);
    policy->SetSelection(b, true);
    EXPECT_EQ(Doc().SelectedNode(), b);
    // The outline query does not pass over hidden notes, so it still returns a.
    EXPECT_EQ(policy->FirstSelectedCellInOutline(), a);
}

TEST_F(SelectionTest, ADeletedNoteLeavesTheSelectionAndTheAnchor) {
    Doc().Select(NodeVector{a, b});
    Doc().SetAnchorNode(b);
    // Deleting the note must remove every reference the selection holds to it, the anchor
    // included, or they would dangle.
    delete b;
    EXPECT_EQ(Doc().SelectedNodes(), (NodeVector{a}));
    EXPECT_EQ(Doc().AnchorNode(), nullptr);
    EXPECT_EQ(Doc().OnlySelectedNode(), a);
}

TEST_F(SelectionTest, OutlineEndsFollowOutlineOrderNotSelectionOrder) {
    EXPECT_EQ(policy->FirstSelectedCellInOutline(), nullptr);
    // Selected in reverse on purpose: the ends must come from the outline, where a is first and c
    // last.
    Doc().Select(NodeVector{c, b, a});
    EXPECT_EQ(policy->FirstSelectedCellInOutline(), a);
    EXPECT_EQ(policy->LastSelectedCellInOutline(), c);
    // Moved in the tree, the notes answer from their new places.
    root->AddFirstSon(c);
    a->AddSon(b);
    // The outline now reads c, a, b, with b inside a, so the ends change although the selection
    // was not touched.
    EXPECT_EQ(policy->FirstSelectedCellInOutline(), c);
    EXPECT_EQ(policy->LastSelectedCellInOutline(), b);
}

TEST_F(SelectionTest, TheNullDocumentsPolicySelectsNothing) {
    NoSelectionPolicy none;
    none.SetSelection(a, false);
    none.SetSelection(NodeVector{a, b}, false);
    EXPECT_EQ(none.GetSelectedCell(), nullptr);
    EXPECT_EQ(none.GetFirstSelectedCell(), nullptr);
    EXPECT_EQ(none.FirstSelectedCellInOutline(), nullptr);
    EXPECT_EQ(none.GetAnchor(), nullptr);
    EXPECT_FALSE(none.IsSelected(a));
    EXPECT_EQ(none.SelectionCount(), 0u);
    EXPECT_TRUE(none.GetSelectedCells().empty());

    // With this policy in place, Select goes through the usual facade but nothing becomes
    // selected.
    doc->Selection(std::make_shared<NoSelectionPolicy>());
    NodeSelection(a).Select();
    EXPECT_FALSE(NodeSelection(a).IsSelected());
    EXPECT_TRUE(Doc().SelectedNodes().empty());
    EXPECT_EQ(Doc().SelectedNode(), nullptr);
}

TEST_F(SelectionTest, FacadesWithoutADocumentAnswerNeutrally) {
    // The cast gives the null a type, so that the constructor taking a document pointer is the one
    // called.
    HypertextSelection nowhere(static_cast<Hypertext const*>(nullptr));
    nowhere.Clear();
    nowhere.Select(NodeVector{a});
    EXPECT_EQ(nowhere.Policy(), nullptr);
    EXPECT_TRUE(nowhere.SelectedNodes().empty());
    EXPECT_EQ(nowhere.SelectedNode(), nullptr);
    EXPECT_TRUE(nowhere.empty());
    NodeSelection none(nullptr);
    none.Select();
    none.ToggleSelection();
    EXPECT_FALSE(none.IsSelected());
    EXPECT_TRUE(none.GetSelectedCells().empty());
    // The real document's selection is still empty, so the calls on the null facades did not reach
    // it.
    EXPECT_TRUE(Doc().empty());
}

}  // namespace
}  // namespace plx::test
