/*
 * Checks which adornments a note lies on, and the list of adornments each container keeps so that
 * it need not walk all its children. The first tests fix the rules by hand: overlap, hidden notes,
 * separators, smart adornments and order. The later ones change a container's children, one kind
 * of change at a time and then at random, and compare the kept list and each child's OnAdornments
 * with slow walks written here. A new way of changing children belongs in both the case table and
 * the random test.
 */
#include "model/AdornmentList.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "model/MapFixture.h"
#include "model/NodeActions.h"
#include "model/NodeCollections.h"
#include "model/NodePosition.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::MapFixture;

class AdornmentListTest : public MapFixture {};

TEST_F(AdornmentListTest, ANoteOnlyTouchingAnEdgeIsNotOnIt) {
    Node* adornment = Adorn("ad", 0, 0, 4, 4);
    // Its left edge at 4 meets the adornment's right edge at 0 + 4, which does not count; at 3 the
    // note covers the strip from 3 to 4 and does.
    Node* beside = At("beside", 4, 0);
    Node* inside = At("inside", 3, 0);
    EXPECT_FALSE(AdornmentList(beside).OnAdornment(adornment));
    EXPECT_TRUE(AdornmentList(inside).OnAdornment(adornment));
    // A null adornment is a valid question with the answer false.
    EXPECT_FALSE(AdornmentList(inside).OnAdornment(nullptr));
}

// Either side being hidden is enough: first the note is hidden and the adornment shown, then the
// other way round.
TEST_F(AdornmentListTest, HiddenNotesAndHiddenAdornmentsHoldNothing) {
    Node* adornment = Adorn("ad", 0, 0, 4, 4);
    Node* note = At("note", 1, 1);
    note->Hide();
    EXPECT_FALSE(AdornmentList(note).OnAdornment(adornment));
    EXPECT_FALSE(AdornmentList(note).Overlaps(adornment));
    Node* other = At("other", 1, 1);
    adornment->Hide();
    EXPECT_FALSE(AdornmentList(other).OnAdornment(adornment));
    EXPECT_TRUE(AdornmentList(other).OnAdornments().empty());
}

TEST_F(AdornmentListTest, ASeparatorLiesOnNothing) {
    // The note sits well within the adornment, so only the Separator flag can make the answer
    // false.
    Node* adornment = Adorn("ad", 0, 0, 4, 4);
    Node* separator = At("sep", 1, 1);
    separator->SetBoolean("Separator", true);
    EXPECT_FALSE(AdornmentList(separator).OnAdornment(adornment));
}

TEST_F(AdornmentListTest, SmartAdornmentsHaveAQueryAndNoNegativePriority) {
    Node* plain = Adorn("plain", 0, 0, 4, 4);
    Node* smart = Adorn("smart", 0, 0, 4, 4);
    Node* off = Adorn("off", 0, 0, 4, 4);
    Node* zero = Adorn("zero", 0, 0, 4, 4);
    smart->Set("AgentQuery", "$Checked");
    off->Set("AgentQuery", "$Checked");
    off->SetDouble("AgentPriority", -1);
    // Zero is the lowest priority that still counts as smart: "off" has the same query and drops
    // out only for its -1, while "plain" has no query.
    zero->Set("AgentQuery", "$Checked");
    zero->SetDouble("AgentPriority", 0);
    At("note", 0, 0);
    AdornmentList list(map);
    // The lists come in child order, and the ordinary note is in neither of them.
    EXPECT_EQ(list.Adornments(), (NodeVector{plain, smart, off, zero}));
    EXPECT_EQ(list.AdornmentCount(), 4);
    EXPECT_EQ(list.SmartAdornments(), (NodeVector{smart, zero}));
}

TEST_F(AdornmentListTest, TheLaterAdornmentComesFirst) {
    Node* lower = Adorn("lower", 0, 0, 4, 4);
    Node* upper = Adorn("upper", 2, 2, 4, 4);
    // At 2.5 the note is over both: lower reaches from 0 to 4 and upper from 2 to 6. The one later
    // among the children is listed first.
    Node* note = At("note", 2.5, 2.5);
    EXPECT_EQ(AdornmentList(note).OnAdornments(), (NodeVector{upper, lower}));
}

// All three overlap one another, so child order alone decides. It keeps two adornments from each
// lying on the other: first lies on last and middle, middle on last, and last on none.
TEST_F(AdornmentListTest, AnAdornmentLiesOnlyOnLaterAdornments) {
    Node* first = Adorn("first", 0, 0, 4, 4);
    Node* middle = Adorn("middle", 1, 1, 4, 4);
    Node* last = Adorn("last", 2, 2, 4, 4);
    EXPECT_EQ(AdornmentList(middle).OnAdornments(), NodeVector{last});
    EXPECT_EQ(AdornmentList(first).OnAdornments(), (NodeVector{last, middle}));
    EXPECT_TRUE(AdornmentList(last).OnAdornments().empty());
}

TEST_F(AdornmentListTest, FindAdornmentLooksAmongTheOriginalsChildren) {
    EXPECT_EQ(AdornmentList(root).FindAdornment(), nullptr);
    // inner is a child of map, not a sibling, and it is still what FindAdornment answers for map.
    // Moved to 50 it no longer meets the narrow map, and the answer is null.
    Node* inner = Adorn("inner", 0, 0, 10, 10);
    map->SetDouble("Width", 3);
    EXPECT_EQ(AdornmentList(map).FindAdornment(), inner);
    inner->SetDouble("Xpos", 50);
    EXPECT_EQ(AdornmentList(map).FindAdornment(), nullptr);
}

TEST_F(AdornmentListTest, CollectionsAroundATopLevelNote) {
    Node* other = At("other", 0, 0, 2, 1, root);
    // The youngest son at this moment is "other", so the adornment falls between "other" and
    // "last". The sibling collections must step over it there, while Children counts it: map,
    // other, the adornment and last make 4.
    Adornment::Create(root, root->YoungestSon(), 0, 0, false);
    Node* last = At("last", 0, 0, 2, 1, root);
    NodeCollections collections(map);
    EXPECT_EQ(collections.Ancestors(), NodeVector{root});
    // Siblings includes the note itself; YoungerSiblings does not.
    EXPECT_EQ(collections.Siblings(), (NodeVector{map, other, last}));
    EXPECT_EQ(collections.YoungerSiblings(), (NodeVector{other, last}));
    EXPECT_EQ(collections.ThisAndYoungerSiblings(), (NodeVector{map, other, last}));
    EXPECT_EQ(NodeCollections(root).Children().GetCount(), 4) << "adornments included";
    EXPECT_EQ(NodeCollections(root).Adornments().GetCount(), 1);
    // The root has no father, so there is nothing to collect and both come back empty.
    EXPECT_TRUE(NodeCollections(root).Siblings().empty());
    EXPECT_TRUE(NodeCollections(root).Ancestors().empty());
}

// --- The container's list of its adornments ---

std::string AdornmentNames(NodeVector const& notes) {
    // One space between names and none at the ends, so an empty list gives an empty string and the
    // case table can spell lists out.
    std::string names;
    for (Node* note : notes) names += (names.empty() ? "" : " ") + note->Name();
    return names;
}

// The list a container keeps, against a walk over all its children.
::testing::AssertionResult ListedAsWalked(Node const* container) {
    // The walk follows the child chain itself, so a wrong order fails as surely as a missing or
    // extra entry.
    NodeVector walked;
    for (Node* child = container->Son(); child; child = child->Brother())
        if (child->IsAdornment()) walked.push_back(child);
    NodeVector const listed(container->AdornmentSons());
    if (listed == walked) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << container->Name() << " lists [" << AdornmentNames(listed) << "], its children hold ["
           << AdornmentNames(walked) << "]";
}

// What a note lies on, found the long way: every sibling from the last, an adornment counting
// only those after it.
NodeVector OnAdornmentsByWalk(Node* note) {
    // Uses the same OnAdornment test for each pair as the code it checks. What it verifies is the
    // choice of candidates and their order, not the overlap rule, which the tests above cover.
    NodeVector found;
    Node* father = note->Father();
    if (!father) return found;
    bool const isAdornment = note->IsAdornment();
    uint32_t const own = NodePosition(note).SiblingOrder();
    // Going from the youngest son to the eldest gives the last adornment first, the order
    // OnAdornments must answer in.
    for (Node* child = father->YoungestSon(); child; child = child->ElderBrother()) {
        if (child == note || !child->IsAdornment()) continue;
        // For an adornment, only later siblings count; an ordinary note may lie on adornments on
        // either side of it.
        if (isAdornment && NodePosition(child).SiblingOrder() < own) continue;
        if (AdornmentList(note).OnAdornment(child)) found.push_back(child);
    }
    return found;
}

// Every child's OnAdornments against the long way.
::testing::AssertionResult AnswersAsWalked(Node const* container) {
    // Stops at the first child that differs and names it, with both lists.
    for (Node* child = container->Son(); child; child = child->Brother()) {
        NodeVector const answered = AdornmentList(child).OnAdornments();
        NodeVector const walked = OnAdornmentsByWalk(child);
        if (answered != walked)
            return ::testing::AssertionFailure()
                   << child->Name() << " lies on [" << AdornmentNames(answered)
                   << "], the walk finds [" << AdornmentNames(walked) << "]";
    }
    return ::testing::AssertionSuccess();
}

// The casts hold because the trees sorted here are containers whose children are notes. Names
// compare as strings, so "n10" comes before "n2".
struct ByName : TreeComparison {
    bool operator()(Tree const* a, Tree const* b) const override {
        return static_cast<Node const*>(a)->Name() < static_cast<Node const*>(b)->Name();
    }
};

// Declared ahead because the case's function takes the fixture by reference, while the fixture
// itself needs the case type as its parameter.
class AdornmentSonsTest;

// One kind of change to the map's children, and the map's adornments after it in child order.
struct AdornmentSonsCase {
    // The function changes the fixture it is given, so each case starts from the same five
    // children.
    char const* label;
    std::function<void(AdornmentSonsTest&)> change;
    char const* adornments;
};

// The map holds p, A1, q, A2, r: notes and adornments that overlap; "other" is a second
// container.
class AdornmentSonsTest : public MapFixture,
                          public ::testing::WithParamInterface<AdornmentSonsCase> {
public:
    void SetUp() override {
        MapFixture::SetUp();
        p = At("p", 1, 1);
        a1 = Adorn("A1", 0, 0, 4, 4);
        q = At("q", 2, 2);
        a2 = Adorn("A2", 1, 1, 4, 4);
        r = At("r", 3, 3);
        other = Make("other", root);
    }
    // The new adornment goes right after elder, or first when elder is null. From 1.5 to 5.5 it
    // overlaps the notes and adornments already on the map, so OnAdornments has something to find.
    Node* MakeAdornment(Node* container, Node* elder) {
        Node* made = Adornment::Create(container, elder, 1.5, 1.5, false);
        made->SetName("new");
        made->SetDouble("Width", 4);
        made->SetDouble("Height", 4);
        return made;
    }
    // Passes the note's present position along, so that only its container and its place among the
    // children change.
    void Move(Node* note, Node* container, Node* elder) {
        NodePosition(note).DoMoveToInternal(container, elder, note->GetDouble("Xpos"),
                                            note->GetDouble("Ypos"));
    }

    using MapFixture::map;
    using MapFixture::root;
    // Public, like map and root, because the functions in the case table are not members and reach
    // these through the reference they get.
    Node *p = nullptr, *a1 = nullptr, *q = nullptr, *a2 = nullptr, *r = nullptr;
    Node* other = nullptr;
};

TEST_P(AdornmentSonsTest, ListsTheAdornmentsInChildOrder) {
    // Fixes the starting point, so a case that expects "A1 A2" shows that the list was kept
    // through the change and not that it was never filled.
    ASSERT_EQ(AdornmentNames(map->AdornmentSons()), "A1 A2");
    GetParam().change(*this);
    EXPECT_EQ(AdornmentNames(map->AdornmentSons()), GetParam().adornments);
    EXPECT_TRUE(ListedAsWalked(map));
    // The second container is checked too, since a move must take the adornment off one list and
    // put it on the other.
    EXPECT_TRUE(ListedAsWalked(other));
    EXPECT_TRUE(AnswersAsWalked(map));
    EXPECT_TRUE(AnswersAsWalked(other));
}

// Each expected list follows from the order p, A1, q, A2, r. Moving A2 after p gives p, A2, A1, q,
// r, so the list turns to "A2 A1"; moving A1 after q gives p, q, A1, A2, r, and it stays "A1 A2".
INSTANTIATE_TEST_SUITE_P(
    Changes, AdornmentSonsTest,
    ::testing::Values(
        AdornmentSonsCase{"MadeFirst",
                          [](AdornmentSonsTest& t) { t.MakeAdornment(t.map, nullptr); },
                          "new A1 A2"},
        AdornmentSonsCase{"MadeAmongNotes",
                          [](AdornmentSonsTest& t) { t.MakeAdornment(t.map, t.q); }, "A1 new A2"},
        AdornmentSonsCase{
            "MadeLast", [](AdornmentSonsTest& t) { t.MakeAdornment(t.map, t.map->YoungestSon()); },
            "A1 A2 new"},
        AdornmentSonsCase{"MadeRightAfterAnother",
                          [](AdornmentSonsTest& t) { t.MakeAdornment(t.map, t.a1); }, "A1 new A2"},
        AdornmentSonsCase{"MovedBeforeTheOther",
                          [](AdornmentSonsTest& t) { t.Move(t.a2, t.map, t.p); }, "A2 A1"},
        AdornmentSonsCase{"MovedFirst", [](AdornmentSonsTest& t) { t.Move(t.a2, t.map, nullptr); },
                          "A2 A1"},
        AdornmentSonsCase{"MovedLast", [](AdornmentSonsTest& t) { t.Move(t.a1, t.map, t.r); },
                          "A2 A1"},
        AdornmentSonsCase{"MovedAmongNotesKeepsItsPlace",
                          [](AdornmentSonsTest& t) { t.Move(t.a1, t.map, t.q); }, "A1 A2"},
        AdornmentSonsCase{"NotesMovedPastIt",
                          [](AdornmentSonsTest& t) {
                              // After both moves the children are r, A1, q, A2, p: each adornment
                              // has other neighbours, yet their order is unchanged.
                              t.Move(t.p, t.map, t.r);
                              t.Move(t.r, t.map, nullptr);
                          },
                          "A1 A2"},
        AdornmentSonsCase{"MovedToAnotherContainer",
                          [](AdornmentSonsTest& t) {
                              t.Move(t.a1, t.other, nullptr);
                              EXPECT_EQ(AdornmentNames(t.other->AdornmentSons()), "A1");
                          },
                          "A2"},
        AdornmentSonsCase{"MovedInFromAnotherContainer",
                          [](AdornmentSonsTest& t) {
                              // Made in the second container and moved in after p, so it stands
                              // before A1 and must leave the list it came from.
                              t.Move(t.MakeAdornment(t.other, nullptr), t.map, t.p);
                              EXPECT_TRUE(t.other->AdornmentSons().empty());
                          },
                          "new A1 A2"},
        AdornmentSonsCase{"Hidden", [](AdornmentSonsTest& t) { t.a1->Hide(); }, "A2"},
        AdornmentSonsCase{"Deleted", [](AdornmentSonsTest& t) { delete t.a2; }, "A1"},
        AdornmentSonsCase{"EveryOneGone",
                          [](AdornmentSonsTest& t) {
                              // Leaves by two routes, hiding and deletion, which together must
                              // empty the list.
                              t.a1->Hide();
                              delete t.a2;
                          },
                          ""},
        AdornmentSonsCase{"ChildrenSorted",
                          [](AdornmentSonsTest& t) {
                              // Without the new name the sort would leave A1 before A2 and prove
                              // nothing. With it the order is A2, p, q, r, z, capitals sorting
                              // before small letters.
                              t.a1->SetName("z");
                              t.map->SortChildren(TreeComparator(new ByName));
                          },
                          "A2 z"},
        AdornmentSonsCase{"AdornmentsPutLast",
                          [](AdornmentSonsTest& t) {
                              NodeActions(t.map).SortAdornments();
                              // r was last before, so this shows that the sort did move the
                              // adornments behind the notes.
                              EXPECT_EQ(t.map->YoungestSon(), t.a2);
                          },
                          "A1 A2"},
        AdornmentSonsCase{"TheContainerHidden", [](AdornmentSonsTest& t) { t.map->Hide(); },
                          "A1 A2"}),
    test::CaseName());

// A container that never held an adornment lists none, however many notes come and go.
TEST_F(AdornmentListTest, NotesAloneMakeNoList) {
    for (int i = 0; i < 20; ++i) At("n" + std::to_string(i), i, 0);
    // Hiding and deleting also have to work on a container with no adornments to list.
    map->Son()->Hide();
    delete map->YoungestSon();
    EXPECT_TRUE(map->AdornmentSons().empty());
    EXPECT_TRUE(AdornmentList(map->Son()).OnAdornments().empty());
    EXPECT_EQ(AdornmentList(map).AdornmentCount(), 0);
}

// Random making, moving, hiding, deleting and sorting of notes and adornments in two containers;
// after each step both lists and every child's OnAdornments are checked against the walks.
TEST_F(AdornmentListTest, RandomChangesKeepTheListAsTheChildrenSay) {
    enum class Step { kNote, kAdornment, kMove, kHide, kDelete, kSort };
    Node* other = Make("other", root);
    Node* const containers[] = {map, other};
    // The seed and step in the failure message are enough to run the same changes again with the
    // same library. Each seed starts with empty containers.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        // Draws from 0 to n - 1, so n must be at least 1; that is why childOf returns null for an
        // empty container before it draws.
        auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        auto childOf = [&](Node* container) -> Node* {
            int const count = static_cast<int>(container->ChildCount());
            if (count == 0) return nullptr;
            Node* child = container->Son();
            for (int i = below(count); i > 0; --i) child = child->Brother();
            return child;
        };
        // Notes and adornments share this counter, so no two names made under one seed are equal
        // and ByName has no ties.
        int made = 0;
        for (int step = 0; step < 120; ++step) {
            Node* container = containers[below(2)];
            Node* child = childOf(container);
            // The 6 is the number of Step values; a new step is not reached until it is raised.
            switch (static_cast<Step>(below(6))) {
                case Step::kNote:
                    At("n" + std::to_string(made++), below(6), below(6), 2, 1, container);
                    break;
                case Step::kAdornment: {
                    // About one in three goes first; the others go after a random child, or first
                    // again when the container is still empty.
                    Node* elder = below(3) == 0 ? nullptr : childOf(container);
                    Node* adornment =
                        Adornment::Create(container, elder, below(6), below(6), false);
                    adornment->SetName("a" + std::to_string(made++));
                    adornment->SetDouble("Width", 1 + below(4));
                    adornment->SetDouble("Height", 1 + below(4));
                    break;
                }
                case Step::kMove:
                    if (child) {
                        Node* to = containers[below(2)];
                        Node* elder = below(3) == 0 ? nullptr : childOf(to);
                        // The target may be the child's own container, so the draw can hit the
                        // child itself, and a note cannot be placed after itself.
                        if (elder == child) elder = nullptr;
                        NodePosition(child).DoMoveToInternal(to, elder, below(6), below(6));
                    }
                    break;
                case Step::kHide:
                    if (child) child->Hide();
                    break;
                case Step::kDelete:
                    // Deleting a null child, drawn from an empty container, does nothing.
                    delete child;
                    break;
                case Step::kSort:
                    container->SortChildren(TreeComparator(new ByName));
                    break;
            }
            for (Node* each : containers) {
                // Both containers are checked after each step, since a move can touch either, and
                // checking at once points to the step that broke the list.
                ASSERT_TRUE(ListedAsWalked(each)) << "seed " << seed << ", step " << step;
                ASSERT_TRUE(AnswersAsWalked(each)) << "seed " << seed << ", step " << step;
            }
        }
        // Each deletion takes the first child out of the chain, so the loop ends when the
        // container is empty.
        for (Node* each : containers)
            while (Node* son = each->Son()) delete son;
    }
}

}  // namespace
}  // namespace plx
