/*
 * Checks how a note gets its prototype and what it takes from it: values, text and copies of the
 * children. The relation is itself a link from the prototype to the note, so setting, renaming,
 * moving, hiding or deleting can each change what GetPrototype answers. The base fixture puts a, b
 * and c under the root, and a derived one gives a children to copy. Two tables then vary the links
 * into c and the conditions under which copying is refused. Tests that ask for an inherited value
 * by pointer hold the model lock while they use it.
 */
#include "model/NodeInheritance.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "model/Content.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/NodeLinks.h"
#include "model/NodePosition.h"
#include "model/NoteFixture.h"
#include "model/PrototypeCache.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using test::NoteFixture;

// A hidden note back in the root, as undoing its deletion brings it back.
void ShowAgain(Node* note) {
    // The note gets its place under the root before it is shown, so it is never visible without a
    // parent.
    NodePosition(note).Enter(note->GetHypertext()->Root(), nullptr, 0, 0);
    note->Hide(false);
}

class NodeInheritanceTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("Prototype", AttributeType::kString, false);
        Declare("IsPrototype", AttributeType::kBoolean, false);
        // The default is "true", so a prototype passes on its children unless its own value says
        // otherwise, as in the NotBequeathed case below.
        Declare("PrototypeBequeathsChildren", AttributeType::kBoolean, true, "true");
        Declare("RuleDisabled", AttributeType::kBoolean, false);
        a = Make("a", root);
        b = Make("b", root);
        c = Make("c", root);
        // Throws away the changes recorded while the notes were made, so a test hears only of its
        // own.
        TakeChanges();
    }

    // The prototype links that end at the note, hidden or not.
    static std::size_t PrototypeLinksTo(Node* note) {
        std::size_t count = 0;
        // Hidden links count as well, because the link from a hidden prototype stays in place and
        // would otherwise be missed. Each match adds one, as true converts to 1.
        for (Link* link : NodeLinks(note).AllLinksIncludeHidden())
            count += link->IsPrototype() && link->DestNode() == note;
        return count;
    }

    bool HeardPrototypeChangeOf(Node const* note) {
        bool heard = false;
        // Any recorded change of the note counts, whatever its kind. Taking the changes also
        // empties the record, so a call answers for the time since the last one.
        for (auto const& entry : TakeChanges()) heard |= entry.note == note;
        return heard;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(NodeInheritanceTest, PrototypeIsALinkFromThePrototypeToTheNote) {
    c->SetPrototype(b, false);
    EXPECT_EQ(c->GetPrototype(), b);
    Link const* link = c->PrototypeLink();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsPrototype());
    EXPECT_EQ(link->SourceNode(), b);
    EXPECT_EQ(link->DestNode(), c);
    EXPECT_TRUE(HeardPrototypeChangeOf(c));

    // Changing it replaces the link; the note never holds two.
    c->SetPrototype(a, false);
    EXPECT_EQ(c->GetPrototype(), a);
    EXPECT_EQ(PrototypeLinksTo(c), 1u);

    // Setting the same prototype again makes and removes nothing.
    Link const* current = c->PrototypeLink();
    // Empties the record first, so the earlier change of c can't be taken for one caused by
    // setting the same prototype again.
    TakeChanges();
    c->SetPrototype(a, false);
    EXPECT_EQ(c->PrototypeLink(), current);
    EXPECT_FALSE(HeardPrototypeChangeOf(c));

    c->SetPrototype(nullptr, false);
    EXPECT_EQ(c->GetPrototype(), nullptr);
    EXPECT_EQ(c->PrototypeLink(), nullptr);
    EXPECT_EQ(PrototypeLinksTo(c), 0u);
    EXPECT_TRUE(HeardPrototypeChangeOf(c));
}

TEST_F(NodeInheritanceTest, CirclesAreRefused) {
    c->SetPrototype(b, false);
    // With b as c's prototype, this would close the circle b -> c -> b. The call is refused
    // without an error, and b keeps having no prototype.
    b->SetPrototype(c, false);  // c's chain reaches b
    EXPECT_EQ(b->GetPrototype(), nullptr);
    b->SetPrototype(a, false);
    a->SetPrototype(c, false);  // c -> b -> a
    EXPECT_EQ(a->GetPrototype(), nullptr);
    // A note as its own prototype is the shortest circle. No prototype at all is always allowed,
    // as the next check shows, since that is how one is taken away.
    a->SetPrototype(a, false);
    EXPECT_EQ(a->GetPrototype(), nullptr);
    EXPECT_TRUE(NodeInheritance(a).CanBePrototype(nullptr));

    // A loop read from a file, beside the note, ends the walk: it is refused, not followed forever.
    Node* x = Make("x", root);
    Node* y = Make("y", root);
    // Making the links directly goes round the check in SetPrototype, which is how x and y can
    // become each other's prototype.
    NodeLinks(x).CreatePrototypeLink(y);
    NodeLinks(y).CreatePrototypeLink(x);
    // Since a isn't part of the loop, a walk that looked only for a would go x, y, x, y without
    // end. Meeting the loop has to count as a refusal too.
    EXPECT_FALSE(NodeInheritance(a).CanBePrototype(x));
    a->SetPrototype(x, false);
    EXPECT_EQ(a->GetPrototype(), nullptr);
    std::lock_guard<Node::ModelLock> reading(doc->Lock());
    // Looking up a value runs along the same loop, and must stop with null when no note on it
    // holds one.
    EXPECT_EQ(NodeInheritance(x).InheritFromPrototype(A("Subtitle")), nullptr);
}

TEST_F(NodeInheritanceTest, RemovingTheLinkOrThePrototypeForgetsThePrototype) {
    c->SetPrototype(b, false);
    // PrototypeLink gives a const pointer, so the cast is needed to delete the link. This bypasses
    // SetPrototype, yet c must not go on answering with the old prototype or a pointer to the
    // deleted link.
    const_cast<Link*>(c->PrototypeLink())->Delete();
    EXPECT_EQ(c->GetPrototype(), nullptr);
    EXPECT_EQ(c->PrototypeLink(), nullptr);

    c->SetPrototype(a, false);
    // Deleting the prototype takes its link along, so c reads the default again and no longer
    // reaches for the deleted note.
    delete a;
    EXPECT_EQ(c->GetPrototype(), nullptr);
    EXPECT_EQ(c->GetString("Subtitle"), "none");
}

TEST_F(NodeInheritanceTest, HiddenPrototypeReadsAsNoneAndItsLinkGoesWhenReplaced) {
    b->Set("Subtitle", "from b");
    c->SetPrototype(b, false);
    b->Hide(true);
    EXPECT_EQ(c->GetPrototype(), nullptr);
    EXPECT_EQ(c->GetString("Subtitle"), "none");
    EXPECT_EQ(PrototypeLinksTo(c), 1u);  // kept for when b comes back
    ShowAgain(b);
    EXPECT_EQ(c->GetPrototype(), b);
    b->Hide(true);
    // b is hidden and GetPrototype gives null, but its link is still there. It must be removed
    // along with the change, or c would have two prototype links once b is shown.
    c->SetPrototype(a, false);
    EXPECT_EQ(c->GetPrototype(), a);
    EXPECT_EQ(PrototypeLinksTo(c), 1u);
}

TEST_F(NodeInheritanceTest, InheritsFromTheNearestPrototypeThatHoldsAValue) {
    a->Set("Subtitle", "from a");
    // The chain is c -> b -> a. b has no Subtitle of its own, so the search goes on to a; once b
    // is given one, it is nearer and wins.
    b->SetPrototype(a, false);
    c->SetPrototype(b, false);
    EXPECT_EQ(c->GetString("Subtitle"), "from a");
    {
        // The block ends before b is written, so by then the lock is released and the pointer into
        // the model is no longer in use.
        std::lock_guard<Node::ModelLock> reading(doc->Lock());
        Value const* inherited = NodeInheritance(c).InheritFromPrototype("Subtitle");
        ASSERT_NE(inherited, nullptr);
        EXPECT_EQ(inherited->AsString(), "from a");
    }
    b->Set("Subtitle", "from b");
    EXPECT_EQ(c->GetString("Subtitle"), "from b");
    std::lock_guard<Node::ModelLock> reading(doc->Lock());
    EXPECT_EQ(NodeInheritance(c).InheritFromPrototype("Count"), nullptr);  // not inherited
}

TEST_F(NodeInheritanceTest, TakesThePrototypesTextOnlyWhereTheNoteStillShowsTheOldOne) {
    a->GetContent()->SetText("text of a");
    b->GetContent()->SetText("text of b");
    // c has no text and takes a's. That text still equals the old prototype's when b takes over,
    // so it is replaced by b's. "edited" matches neither, so it survives the change back to a.
    c->SetPrototype(a, false);
    EXPECT_EQ(c->GetText(), "text of a");  // no text: takes it
    c->SetPrototype(b, false);
    EXPECT_EQ(c->GetText(), "text of b");  // still the old prototype's: takes the new one
    c->GetContent()->SetText("edited");
    c->SetPrototype(a, false);
    EXPECT_EQ(c->GetText(), "edited");

    Node* own = Make("own", root);
    own->GetContent()->SetText("mine");
    own->SetPrototype(a, false);
    EXPECT_EQ(own->GetText(), "mine");
}

class ClonePrototypeChildrenTest : public NodeInheritanceTest {
protected:
    void SetUp() override {
        NodeInheritanceTest::SetUp();
        // The prototype a gets two children with places of their own, and a grandchild. first is
        // also marked as a prototype and has b as its prototype, so that a copy of it shows which
        // of these carry over.
        first = Make("first", a, 1, 2);
        Node* second = Make("second", a, 3, 4);
        Make("grandson", second);
        first->SetBoolean("IsPrototype", true);
        first->SetPrototype(b, false);
    }

    static std::string Sons(Node const* parent) {
        std::string names;
        // Goes from the first child along its brothers and puts a child's own children in brackets
        // after it, so one string shows order and depth together.
        for (Node* son = parent->Son(); son; son = son->Brother()) {
            names += (names.empty() ? "" : ",") + son->Name();
            if (son->HasChildren()) names += "(" + Sons(son) + ")";
        }
        return names;
    }

    Node* first = nullptr;
};

TEST_F(ClonePrototypeChildrenTest, CopiesChildrenWithTheirPlacesAndPrototypes) {
    // Passing true asks for the children to be copied as well; c has none yet, which copying
    // requires.
    c->SetPrototype(a, true);
    EXPECT_EQ(Sons(c), "first,second(grandson)");
    Node* copy = c->Son();
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->GetDouble("Xpos"), 1);
    EXPECT_EQ(copy->GetDouble("Ypos"), 2);
    // The copy shares the prototype of the note it was copied from, and doesn't get that note as
    // its prototype. It also loses the IsPrototype mark, so there is no second prototype named
    // "first".
    EXPECT_EQ(copy->GetPrototype(), b);
    EXPECT_FALSE(copy->GetBoolean("IsPrototype"));
    EXPECT_EQ(Sons(a), "first,second(grandson)");  // the prototype keeps its own
}

// Which of several "prototype" links into c gives c its prototype: the last in the link order
// whose source is shown, whatever made, moved, renamed or hid them. x's link is the oldest;
// a's and then b's follow.
struct ChoiceCase {
    char const* name;
    // Receives the four notes after the links are made and makes the one change the case is about.
    // The lambdas capture nothing, so they convert to this plain function pointer.
    void (*change)(Node* x, Node* a, Node* b, Node* c);
    // The name of the note expected as c's prototype, or "none" when there should be no prototype.
    char const* uses;
};

class PrototypeChoiceTest : public NodeInheritanceTest,
                            public ::testing::WithParamInterface<ChoiceCase> {};

Link* LinkFrom(Node* source, Node* destination) {
    // Hidden links are searched too, so a link can still be found after its source was hidden.
    // Null means that no link leads to the destination.
    for (Link* link : NodeLinks(source).OutboundLinksIncludeHidden())
        if (link->DestNode() == destination) return link;
    return nullptr;
}

TEST_P(PrototypeChoiceTest, TheLastLinkFromAShownNoteCounts) {
    Node* x = Make("x", root);
    // An ordinary link at first; it starts to count as a prototype link only in the cases that
    // rename it.
    NodeLinks(x).CreateLink(x, c, "agree");
    c->SetPrototype(a, false);
    // The name alone makes this a prototype link. Since it doesn't go through SetPrototype, the
    // link from a isn't replaced, and c ends up with two.
    NodeLinks(b).CreateLink(b, c, "prototype");
    GetParam().change(x, a, b, c);
    Node const* prototype = c->GetPrototype();
    EXPECT_EQ(prototype ? prototype->Name() : "none", GetParam().uses);
    // The link and the note must agree, whichever one was chosen, and both be null when there is
    // none.
    EXPECT_EQ(c->PrototypeLink() ? c->PrototypeLink()->SourceNode() : nullptr, prototype);
}

// Every case starts with the links into c in the order x ("agree"), a, b, the last two being
// prototype links. Moving b's link to place 0, for example, leaves a's as the last one, so a is
// used.
INSTANTIATE_TEST_SUITE_P(
    Choices, PrototypeChoiceTest,
    ::testing::Values(
        ChoiceCase{"TheNewestLink", [](Node*, Node*, Node*, Node*) {}, "b"},
        ChoiceCase{"ItsLinkMovedFirst",
                   [](Node*, Node*, Node* b, Node* c) { NodeLinks(b).Insert(LinkFrom(b, c), 0); },
                   "a"},
        ChoiceCase{"ItsSourceHidden", [](Node*, Node*, Node* b, Node*) { b->Hide(true); }, "a"},
        ChoiceCase{"ItsSourceHiddenAndShown",
                   [](Node*, Node*, Node* b, Node*) {
                       b->Hide(true);
                       // Hiding leaves the link at its place in the order, so once b is shown it
                       // is the last again and takes over from a.
                       ShowAgain(b);
                   },
                   "b"},
        ChoiceCase{"EverySourceHidden",
                   [](Node*, Node* a, Node* b, Node*) {
                       // With a and b both hidden, the one link from a shown note is x's, which
                       // isn't a prototype link.
                       b->Hide(true);
                       a->Hide(true);
                   },
                   "none"},
        ChoiceCase{"ItsLinkDeleted",
                   [](Node*, Node*, Node* b, Node* c) { LinkFrom(b, c)->Delete(); }, "a"},
        ChoiceCase{"ItsSourceDeleted", [](Node*, Node*, Node* b, Node*) { delete b; }, "a"},
        ChoiceCase{"ItsLinkRenamed",
                   [](Node*, Node*, Node* b, Node* c) { LinkFrom(b, c)->SetName("agree"); }, "a"},
        // The order decides: an older link renamed "prototype" counts once it is the last (the
        // link editor moves it there).
        ChoiceCase{"AnOlderLinkRenamed",
                   [](Node* x, Node*, Node*, Node* c) { LinkFrom(x, c)->SetName("prototype"); },
                   "b"},
        ChoiceCase{"AnOlderLinkRenamedAndMovedLast",
                   [](Node* x, Node*, Node*, Node* c) {
                       Link* link = LinkFrom(x, c);
                       link->SetName("prototype");
                       // The number of links serves as the place after the last one, so the
                       // renamed link moves behind b's and x is used.
                       NodeLinks(x).Insert(link, unsigned(NodeLinks(x).All().size()));
                   },
                   "x"},
        // Departure: taking the prototype away takes every prototype link into the note, so
        // that none is left to give it another.
        ChoiceCase{"ThePrototypeTakenAway",
                   [](Node*, Node*, Node*, Node* c) {
                       c->SetPrototype(nullptr, false);
                       EXPECT_EQ(NodeLinks(c).PrototypeLinksIn().size(), 0u);
                   },
                   "none"},
        ChoiceCase{"AnotherPrototypeGiven",
                   [](Node* x, Node*, Node*, Node* c) {
                       c->SetPrototype(x, false);
                       // The links from a and b are both gone, not only the one that was in use;
                       // x's new link is the one left.
                       EXPECT_EQ(NodeLinks(c).PrototypeLinksIn().size(), 1u);
                   },
                   "x"}),
    test::CaseName());

struct NoCloneCase {
    char const* name;
    void (*prepare)(Node* prototype, Node* target, Node* root);
};

class NoCloneTest : public ClonePrototypeChildrenTest,
                    public ::testing::WithParamInterface<NoCloneCase> {};

TEST_P(NoCloneTest, LeavesTheNoteAsItWas) {
    GetParam().prepare(a, c, root);
    // Taken after the preparation, because one case gives c a child that must still be there,
    // alone, at the end. The refusal concerns the copying only: a becomes the prototype all the
    // same.
    std::string const before = Sons(c);
    c->SetPrototype(a, true);
    EXPECT_EQ(c->GetPrototype(), a);
    EXPECT_EQ(Sons(c), before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, NoCloneTest,
                         ::testing::Values(NoCloneCase{"NotBequeathed",
                                                       [](Node* p, Node*, Node*) {
                                                           p->SetBoolean(
                                                               "PrototypeBequeathsChildren", false);
                                                       }},
                                           NoCloneCase{"TargetHasChildren",
                                                       [](Node*, Node* t, Node*) {
                                                           // One child of its own is enough to stop copying, so
                                                           // existing children are never mixed with copies.
                                                           Node::Create("kid", t, nullptr, 0, 0,
                                                                        false);
                                                       }},
                                           NoCloneCase{"TargetInsidePrototype",
                                                       [](Node* p, Node* t, Node*) {
                                                           // Moves the target from the root to the end of a's
                                                           // children. Copying a's children into it would then
                                                           // mean copying the target into itself.
                                                           t->Unhook();
                                                           p->YoungestSon()->AddBrother(t);
                                                       }}),
                         test::CaseName());

TEST_F(ClonePrototypeChildrenTest, StopsOnceMoreThanAHundredNotesWereMade) {
    Node* big = Make("big", root);
    // 150 children offer more than may be copied. The limit is passed before the copying stops, so
    // the note that goes over it is still made and counted, hence the + 1.
    for (int i = 0; i < 150; ++i) Make("n" + std::to_string(i), big);
    EXPECT_EQ(NodeInheritance(c).CloneDescendants(big, c), NodeInheritance::kMostClonedNotes + 1);
}

TEST(PrototypeCacheTest, KeepsALinkAndARequestedName) {
    PrototypeCache cache;
    EXPECT_EQ(cache.Get(), nullptr);
    EXPECT_EQ(cache.GetNode(), nullptr);
    cache.RequestPrototype("Proto");
    EXPECT_EQ(cache.GetPrototypeRequest(), "Proto");
    // Clearing the link leaves the requested name alone; the two are kept separately.
    cache.Set(nullptr);
    EXPECT_EQ(cache.Get(), nullptr);
    EXPECT_EQ(cache.GetPrototypeRequest(), "Proto");
}

}  // namespace
}  // namespace plx
