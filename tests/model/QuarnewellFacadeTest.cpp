/*
 * Checks how a reader moves through a document: which link a click or plain choice picks, when a
 * note may be entered, where shark links lead, and what Restart wipes out. A facade wraps one
 * note, but much of what it reads and changes belongs to the document, such as the current path
 * and the history. Following a link or selecting a note therefore alters what later calls answer,
 * and the order of statements in these tests matters.
 */
#include "model/QuarnewellFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "attributes/BuiltDocument.h"
#include "model/ActionContext.h"
#include "model/HTPath.h"
#include "model/History.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "support/RecordingActionLanguage.h"

namespace plx {
namespace {

using test::RecordingActionLanguage;

class QuarnewellFacadeTest : public test::BuiltDocument {
protected:
    // The base SetUp goes first because Make and root come from it. The order of creation counts
    // too: a becomes the first top-level note, which CreateFirstNode later has to find.
    void SetUp() override {
        BuiltDocument::SetUp();
        a = Make("a", root);
        b = Make("b", root);
        c = Make("c", root);
    }
    // The link has no source range, so it counts as plain until one is set.
    Link* Connect(Node* from, Node* to, std::string const& name) {
        return NodeLinks(from).CreateLink(from, to, name);
    }
    // Giving a plain link a source range is what turns it into a text link.
    Link* TextLink(Node* from, Node* to, std::string const& name, int start, int length) {
        Link* link = Connect(from, to, name);
        link->SetSourceRange({start, length});
        return link;
    }
    ActionContext* Context() const { return doc->CurrentContext(); }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(QuarnewellFacadeTest, AClickFollowsTheShortestAnchorAndTheEarlierOnATie) {
    NodeText(a).SetText("a sentence with nested links in it");
    Link* wide = TextLink(a, b, "", 0, 20);
    Link* narrow = TextLink(a, c, "", 2, 8);
    Link* tie = TextLink(a, b, "", 4, 8);
    Link* shark = TextLink(a, c, "shark", 3, 1);
    (void)tie;
    (void)shark;
    // Position 5 lies in wide (0 to 20), narrow (2 to 10) and tie (4 to 12). The last two are both
    // 8 long, so narrow wins by having been made first.
    EXPECT_EQ(QuarnewellFacade(a).ShortestTextLinkAt(5, "sentence"), narrow);
    EXPECT_EQ(QuarnewellFacade(a).ShortestTextLinkAt(15, "with"), wide);
    EXPECT_EQ(QuarnewellFacade(a).ShortestTextLinkAt(30, "it"), nullptr);
    // The lookup at 30 found no link, yet its word was still recorded on the note.
    EXPECT_EQ(a->GetString("ChosenWord"), "it");
    EXPECT_EQ(Context()->CurrentLink(), nullptr);
    EXPECT_EQ(doc->ChooseTextLink(a, 5, "sentence", 0), narrow);
}

TEST_F(QuarnewellFacadeTest, APlainChoicePrefersTheCurrentPath) {
    Link* other = Connect(a, b, "other");
    Link* next = Connect(a, c, "Next");
    EXPECT_EQ(QuarnewellFacade(a).FirstBasicLink(""), other);
    // Following a link makes its name the current path. The same question then picks "Next",
    // although "other" was made earlier.
    QuarnewellFacade(a).WillFollow(next);
    EXPECT_EQ(Context()->CurrentPath(), "Next");
    EXPECT_EQ(QuarnewellFacade(a).FirstBasicLink(""), next);
    EXPECT_EQ(doc->ChoosePlainLink(a, ""), next);

    // A link named "*untitled" does not become a path; it replaces "Next" with an empty one.
    Link* untitled = Connect(b, c, "*untitled");
    QuarnewellFacade(a).WillFollow(untitled);
    EXPECT_EQ(Context()->CurrentPath(), "");
    QuarnewellFacade(a).WillFollow(nullptr);
    EXPECT_EQ(Context()->CurrentPath(), "");
}

TEST_F(QuarnewellFacadeTest, TheDefaultLinkIsTheFirstPlainLink) {
    EXPECT_EQ(doc->ChooseDefaultLink(a), nullptr);
    EXPECT_EQ(NodeFacade(a).ChooseDefaultLink(), nullptr);
    // A text link is passed over, so the note still has no default until a plain link exists.
    TextLink(a, c, "", 0, 3);
    EXPECT_EQ(doc->ChooseDefaultLink(a), nullptr);
    Link* plain = Connect(a, b, "");
    EXPECT_EQ(doc->ChooseDefaultLink(a), plain);
    EXPECT_EQ(NodeFacade(a).ChooseDefaultLink(), plain);
    EXPECT_EQ(doc->ChooseDefaultLink(nullptr), nullptr);
}

TEST_F(QuarnewellFacadeTest, RequirementsRunBeforeVisitOnlyWhenThereAreAny) {
    RecordingActionLanguage language;
    // BeforeVisit alone does nothing: without Requirements the note passes and no action is run.
    b->Set("BeforeVisit", "prepare");
    EXPECT_TRUE(QuarnewellFacade(b).MeetsRequirements());
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());

    // The quotes are part of the attribute's value. Now that there is a requirement, BeforeVisit
    // runs for b before the answer, and is recorded as action@note.
    b->Set("Requirements", "\"\"");
    EXPECT_FALSE(QuarnewellFacade(b).MeetsRequirements());
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"prepare@b"});
    b->Set("Requirements", "\"yes\"");
    EXPECT_TRUE(QuarnewellFacade(b).MeetsRequirements());
}

TEST_F(QuarnewellFacadeTest, SharkLinksCarryTheReaderOn) {
    // With no shark link to follow, the reader stays on the note itself.
    EXPECT_EQ(QuarnewellFacade(a).CardShark(), a);
    Connect(a, b, "shark");
    Connect(b, c, "shark");
    EXPECT_EQ(QuarnewellFacade(a).CardShark(), c);
    // A note whose requirements fail is not entered, so the walk from a stops at b, one step
    // before c.
    c->Set("Requirements", "\"\"");
    EXPECT_EQ(QuarnewellFacade(a).CardShark(), b);
}

TEST_F(QuarnewellFacadeTest, ASharkCycleEndsAtTheFirstNoteMetAgain) {
    Connect(a, b, "shark");
    Connect(b, c, "shark");
    Connect(c, b, "shark");
    // The walk goes a, b, c and back to b, which is the first note met twice, so it ends there
    // instead of looping. A note linked to itself ends at once in the same way.
    EXPECT_EQ(QuarnewellFacade(a).CardShark(), b);
    Node* d = Make("d", root);
    Connect(d, d, "shark");
    EXPECT_EQ(QuarnewellFacade(d).CardShark(), d);
}

TEST_F(QuarnewellFacadeTest, RestartForgetsVisits) {
    RecordingActionLanguage language;
    a->Set("Visits", "2");
    b->Set("ChosenWord", "word");
    c->Set("ResetAction", "reset");
    Context()->CurrentPath("Next");
    doc->GetHistory()->Remember(a);
    doc->GetHistory()->Remember(b);
    EXPECT_TRUE(QuarnewellFacade(b).HasVisited("a"));
    EXPECT_TRUE(QuarnewellFacade(b).HasRead("b"));

    // Called on a, yet it reaches the whole document: visits on a, the chosen word on b, the reset
    // action of c, the current path and the history.
    QuarnewellFacade(a).Restart();

    EXPECT_FALSE(QuarnewellFacade(b).HasVisited("a"));
    EXPECT_EQ(b->GetString("ChosenWord"), "");
    EXPECT_EQ(Context()->CurrentPath(), "");
    EXPECT_FALSE(doc->GetHistory()->CanBackup());
    auto const lines = RecordingActionLanguage::Lines();
    // Searched for rather than compared whole, so other recorded actions do not matter.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "reset@c"), lines.end());
}

TEST_F(QuarnewellFacadeTest, HasVisitedFindsByNameThenByPath) {
    Node* inner = Make("inner", a);
    inner->Set("Visits", "1");
    // A bare name finds the note at any depth tried here, even below a; the full path finds it as
    // well, and an unknown name counts as not visited.
    EXPECT_TRUE(QuarnewellFacade(b).HasVisited("inner"));
    EXPECT_TRUE(QuarnewellFacade(b).HasVisited("/a/inner"));
    EXPECT_FALSE(QuarnewellFacade(b).HasVisited("nowhere"));
}

TEST_F(QuarnewellFacadeTest, SelectingANoteRecordsTheVisit) {
    a->Select();
    b->Select();
    EXPECT_TRUE(doc->HasRead("a"));
    EXPECT_TRUE(doc->HasRead("b"));
}

TEST_F(QuarnewellFacadeTest, TheFirstNoteIsTheFirstTopLevelNote) {
    std::size_t const count = root->ChildCount();
    // An existing top-level note is returned as it is, and the unchanged child count shows that
    // nothing was added.
    EXPECT_EQ(QuarnewellFacade(a).CreateFirstNode(), a);
    EXPECT_EQ(root->ChildCount(), count);

    Node* me = QuarnewellFacade(a).CreateMyNode();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->Name(), "me");
    EXPECT_TRUE(me->GetBoolean("HTMLDontExport"));
    EXPECT_EQ(me->GetString("KeyAttributes"), "Deck;ChosenWord;ResetAction");
    // The second call finds the note made by the first, so repeated calls do not pile up copies.
    EXPECT_EQ(QuarnewellFacade(a).CreateMyNode(), me);
}

TEST_F(QuarnewellFacadeTest, AnEmptyDocumentGetsAStartNote) {
    // A separate document without notes is needed, since the fixture's own already has three. It
    // must outlive start, which is one of its notes.
    auto empty = std::make_unique<Hypertext>();
    Node* start = QuarnewellFacade(empty->GetRoot()).CreateFirstNode();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Name(), "start");
    EXPECT_EQ(start->GetDouble("Xpos"), 2.0);
    EXPECT_NE(NodeText(start).GetText().find("cover page"), std::string::npos);
}

TEST(QuarnewellFacadeNullTest, TheNullNoteAnswersNeutrally) {
    QuarnewellFacade facade(nullptr);
    EXPECT_EQ(facade.MyNode(), nullptr);
    EXPECT_EQ(facade.CardShark(), nullptr);
    // Requirements count as met when there is no note, unlike the other questions here, which
    // answer null, false or empty.
    EXPECT_TRUE(facade.MeetsRequirements());
    EXPECT_FALSE(facade.HasRead("x"));
    EXPECT_EQ(facade.FirstBasicLink("w"), nullptr);
    EXPECT_EQ(facade.CurrentLink(), nullptr);
    EXPECT_EQ(facade.CurrentWord(), "");
}

}  // namespace
}  // namespace plx
