/*
 * Builds small trees of linked nodes and checks that walks, structural edits and sorts leave the
 * links right. The TreeTest fixture owns its nodes in items_ and hooks them into the eight-node
 * outline drawn below, and TreeEditTest runs a table of single edits on that same outline. The
 * tree keeps a youngest son and a son count at hand, so KeptAsWalked recomputes both from the
 * brother links and compares. The last test applies seeded random edits to a forest and repeats
 * that comparison and ValidateInternal after the edits it carries out.
 */
#include "model/Tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace plx {
namespace {

// The typed base lets Son, Brother and Next hand back Item pointers, so the helpers read name
// without a cast.
struct Item : TTree<Item*> {
    explicit Item(std::string n, int k = 0) : name(std::move(n)), key(k) {}
    std::string name;
    int key;
};

// A strict less-than: for equal keys it answers false both ways round, which is what lets a stable
// sort leave them in their old order. The casts hold because the nodes sorted in these tests are
// Items.
struct ByKey : TreeComparison {
    bool operator()(Tree const* a, Tree const* b) const override {
        return static_cast<Item const*>(a)->key < static_cast<Item const*>(b)->key;
    }
};

// root
//   a
//     a1
//     a2
//       a2x
//   b
//   c
//     c1
class TreeTest : public ::testing::Test {
protected:
    // The item goes into items_ before it is linked. Growing the vector moves the unique_ptrs but
    // not the Items, so the pointers returned earlier and the links between nodes stay valid. A
    // null father leaves the item as the root of a tree of its own.
    Item* Make(std::string const& name, Item* father, int key = 0) {
        items_.push_back(std::make_unique<Item>(name, key));
        Item* item = items_.back().get();
        if (father) father->AddSon(item);
        return item;
    }
    // The order of the calls is the shape of the tree: AddSon appends, so a, b and c become sons
    // of root in that order, and a father must exist before its sons.
    void SetUp() override {
        root = Make("root", nullptr);
        a = Make("a", root);
        a1 = Make("a1", a);
        a2 = Make("a2", a);
        a2x = Make("a2x", a2);
        b = Make("b", root);
        c = Make("c", root);
        c1 = Make("c1", c);
    }
    // Puts a space after every name, the last included, so the expected strings end in a space and
    // a childless father gives an empty string.
    static std::string Names(Item* father) {
        std::string out;
        for (Item* t = father->Son(); t; t = t->Brother()) out += t->name + " ";
        return out;
    }
    // Leaves until itself out of the result. A null until walks to the end of the outline, and the
    // test on t also ends the loop should until never be met.
    static std::string Walk(Item* from, Item* until) {
        std::string out;
        for (Item* t = from; t && t != until; t = t->Next()) out += t->name + " ";
        return out;
    }
    // Hands ValidateInternal an empty list on each call, so nodes met in an earlier check do not
    // count as seen.
    bool Valid() {
        std::vector<Tree*> seen;
        return root->ValidateInternal(seen);
    }

    // Owns the nodes; the tree links and the named pointers below just point into it. KeptAsWalked
    // goes through this list, so it also covers nodes that have been unhooked from root.
    std::vector<std::unique_ptr<Item>> items_;
    Item *root, *a, *a1, *a2, *a2x, *b, *c, *c1;
};

TEST_F(TreeTest, WalksInOutlineOrder) {
    EXPECT_EQ(Walk(root, nullptr), "root a a1 a2 a2x b c c1 ");
    EXPECT_EQ(c1->Next(), nullptr);
    // The node before b is the last one in the subtree of its elder brother a, which is a2x and
    // not a itself. A first son such as a has no elder brother, so its father comes before it.
    EXPECT_EQ(b->Previous(), a2x);
    EXPECT_EQ(a->Previous(), root);
    EXPECT_EQ(root->Previous(), nullptr);
    // Next until Sentinel visits exactly the subtree.
    EXPECT_EQ(a->Sentinel(), b);
    EXPECT_EQ(Walk(a, a->Sentinel()), "a a1 a2 a2x ");
    // Neither a2x nor its father a2 has a younger brother, so the search climbs to a, whose
    // brother is b. For root the climb finds nothing and the answer is null, which Walk takes as
    // the end of the outline.
    EXPECT_EQ(a2x->Sentinel(), b);
    EXPECT_EQ(root->Sentinel(), nullptr);
    Item* lone = Make("lone", nullptr);
    EXPECT_EQ(lone->Next(), nullptr);
}

TEST_F(TreeTest, CountsAndAncestry) {
    EXPECT_EQ(root->ChildCount(), 3u);
    // The node itself is not counted: the outline has eight nodes, so root has seven descendants
    // and the leaf b has none.
    EXPECT_EQ(root->Descendants(), 7u);
    EXPECT_EQ(b->Descendants(), 0u);
    // Depth counts levels of nodes downwards, the node's own included: root, a, a2, a2x make four,
    // and a leaf is one.
    EXPECT_EQ(root->Depth(), 4u);
    EXPECT_EQ(b->Depth(), 1u);
    EXPECT_EQ(a->CountElderSiblings(), 0u);
    EXPECT_EQ(c->CountElderSiblings(), 2u);
    EXPECT_EQ(root->YoungestSon(), c);
    EXPECT_TRUE(a2x->IsDescendedFrom(a));
    EXPECT_TRUE(a2x->IsDescendedFrom(root));
    // A node counts as descended from itself. The random edits rely on this to refuse making a
    // node its own son.
    EXPECT_TRUE(a->IsDescendedFrom(a));
    EXPECT_FALSE(a->IsDescendedFrom(a2x));
    EXPECT_FALSE(b->IsDescendedFrom(c));
}

TEST_F(TreeTest, StructuralEditsKeepTheTreeWellFormed) {
    root->AddSon(a);  // already a son: moves to the end
    EXPECT_EQ(Names(root), "b c a ");
    root->AddFirstSon(c);
    EXPECT_EQ(Names(root), "c b a ");
    c->AddBrother(b);  // already its brother: order unchanged
    EXPECT_EQ(Names(root), "c b a ");
    // The sons stand as c b a; taking c out and putting it just before a gives b c a.
    a->AddElderBrother(c);
    EXPECT_EQ(Names(root), "b c a ");
    // The move has to take a1 out of a's list as well as put it before b, so a is left with a2
    // alone.
    b->AddElderBrother(a1);  // from another father, to the front
    EXPECT_EQ(Names(root), "a1 b c a ");
    EXPECT_EQ(Names(a), "a2 ");
    // c1 was the one son of c, so c must be childless afterwards.
    root->AddYoungestSon(c1);
    EXPECT_EQ(Names(root), "a1 b c a c1 ");
    EXPECT_FALSE(c->HasChildren());
    root->AddSon(root);  // adding a node to itself is ignored
    EXPECT_TRUE(Valid());
}

TEST_F(TreeTest, UnhookDetachesWithSubtree) {
    c1->Unhook();
    EXPECT_FALSE(c->HasChildren());
    EXPECT_EQ(c1->Father(), nullptr);
    // The subtree goes along: a keeps a1 and a2, while b moves up to be root's first son and so
    // loses its elder brother.
    a->Unhook();
    EXPECT_EQ(Names(root), "b c ");
    EXPECT_EQ(Names(a), "a1 a2 ");
    EXPECT_EQ(b->ElderBrother(), nullptr);
    a->Unhook();  // detached: nothing changes
    EXPECT_EQ(Names(a), "a1 a2 ");
    EXPECT_TRUE(Valid());
}

TEST_F(TreeTest, SortIsStableAndRecursive) {
    // A separate tree with keys 3, 1, 3, 1, so the named nodes of the fixture keep their order for
    // the second half of the test.
    Item* s = Make("s", nullptr);
    Item* x3 = Make("x3", s, 3);
    Make("y1", s, 1);
    Make("z3", s, 3);
    Make("w1", s, 1);
    Make("x3b", x3, 2);
    Make("x3a", x3, 1);
    // Equal keys keep the order they were added in: y1 before w1, then x3 before z3. The sons of
    // x3 have keys 2 and 1 and must change places too, which shows that the sort goes below the
    // first level.
    s->Sort(TreeComparator(new ByKey));
    EXPECT_EQ(Names(s), "y1 w1 x3 z3 ");
    EXPECT_EQ(Names(x3), "x3a x3b ");
    std::vector<Tree*> seen;
    EXPECT_TRUE(s->ValidateInternal(seen));

    // Answers false for every pair, so all nodes rank equal and a stable sort has to leave the
    // sons of root as they were.
    struct AllEqual : TreeComparison {
        bool operator()(Tree const*, Tree const*) const override { return false; }
    };
    root->SortChildren(TreeComparator(new AllEqual));
    EXPECT_EQ(Names(root), "a b c ");
}

TEST_F(TreeTest, ValidateInternalFindsBrokenLinks) {
    EXPECT_TRUE(Valid());
    // BeSon sets the father link and nothing else, so b still stands between a and c in root's
    // chain while naming c as its father.
    b->BeSon(c);  // father link no longer matches its siblings'
    EXPECT_FALSE(Valid());
}

// What the brother links say of a father, walked afresh: the youngest son and the count that
// the tree keeps at hand must agree with it after every edit.
struct Walked {
    // These defaults are what a childless father must report: no youngest son and a count of zero.
    Tree* youngest = nullptr;
    uint32_t count = 0;
};

// Uses Son and Brother alone and never asks for YoungestSon or ChildCount, so the result does not
// depend on the kept values it is compared with. The last son visited is the youngest.
Walked WalkSons(Tree const* father) {
    Walked walked;
    for (Tree* t = father->Son(); t; t = t->Brother()) {
        walked.youngest = t;
        ++walked.count;
    }
    return walked;
}

// Every item's kept youngest son and count against the walk; a message names the first
// item that disagrees.
::testing::AssertionResult KeptAsWalked(std::vector<std::unique_ptr<Item>> const& items) {
    // An edit can change the old father, the new one or both, so all items are checked and not
    // just the one that was edited.
    for (auto const& item : items) {
        Walked const walked = WalkSons(item.get());
        if (item->YoungestSon() != walked.youngest || item->ChildCount() != walked.count)
            return ::testing::AssertionFailure()
                   << item->name << ": youngest son "
                   << (item->YoungestSon() ? item->YoungestSon()->name : "none") << ", "
                   << item->ChildCount() << " sons; the links say "
                   << (walked.youngest ? static_cast<Item*>(walked.youngest)->name : "none") << ", "
                   << walked.count;
    }
    return ::testing::AssertionSuccess();
}

// A node that counts what it is told of changes to its links.
struct Counted : Item {
    using Item::Item;
    int told = 0;

protected:
    // The tree calls this hook when it changes a node's links. The test adds up the counters of
    // all three nodes, so it does not depend on which of them is told.
    void LinksChanged() override { ++told; }
};

// Adding a node where it already is tells nothing (a note put back in its place renumbers no
// outline); a real move is told.
TEST(TreeInPlaceTest, AddingANodeWhereItIsTellsNothing) {
    Counted root("root");
    Counted a("a");
    Counted b("b");
    root.AddSon(&a);
    root.AddSon(&b);
    // Building the tree was itself a change of links, so the counters start again from zero here.
    root.told = a.told = b.told = 0;
    // The sons stand as a, b. For each of these three calls the node is already in place: a is
    // first, b follows a, and b is last.
    root.AddFirstSon(&a);
    a.AddBrother(&b);
    root.AddSon(&b);
    EXPECT_EQ(root.told + a.told + b.told, 0);
    // This one changes the order from a b to b a. The check asks for more than zero, as the exact
    // number of calls is not part of the rule.
    root.AddFirstSon(&b);
    EXPECT_GT(root.told + a.told + b.told, 0);
    EXPECT_EQ(root.Son(), &b);
    EXPECT_EQ(root.YoungestSon(), &a);
}

// Declared ahead because the two types need each other: EditCase names the fixture in the
// signature of its edit, and the fixture takes EditCase as its parameter.
class TreeEditTest;

// One kind of edit on the fixture's tree, the sons of root it leaves, and root's youngest son.
struct EditCase {
    char const* label;
    // Gets the fixture by reference, so it can reach the named nodes and make its own checks on
    // fathers other than root.
    std::function<void(TreeEditTest&)> edit;
    // Written as Names gives it, with a space after each name; empty when root has no sons left.
    char const* rootSons;
    // The name of root's youngest son, or "none" when the edit leaves root childless.
    char const* youngest;
};

// TreeTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. The using declarations make the protected nodes public, since the edits are
// lambdas outside the class and could not reach them otherwise.
class TreeEditTest : public TreeTest, public ::testing::WithParamInterface<EditCase> {
public:
    using TreeTest::a;
    using TreeTest::a1;
    using TreeTest::a2;
    using TreeTest::a2x;
    using TreeTest::b;
    using TreeTest::c;
    using TreeTest::c1;
    using TreeTest::root;
    // Makes a node without a father. It is stored in items_ like the others, so the check after
    // the edit covers it as well.
    Item* Fresh() { return Make("x", nullptr); }
};

TEST_P(TreeEditTest, KeepsTheYoungestSonAndTheCountAtHand) {
    // Checked before the edit too, so that a later failure can be put down to the edit and not to
    // the way the tree was built.
    ASSERT_TRUE(KeptAsWalked(items_));
    GetParam().edit(*this);
    EXPECT_EQ(Names(root), GetParam().rootSons);
    Item* youngest = root->YoungestSon();
    EXPECT_EQ(youngest ? youngest->name : std::string("none"), GetParam().youngest);
    EXPECT_TRUE(KeptAsWalked(items_));
    EXPECT_TRUE(Valid());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TreeEditTest,
    ::testing::Values(
        EditCase{"AddSonAppends", [](TreeEditTest& t) { t.root->AddSon(t.a1); }, "a b c a1 ", "a1"},
        EditCase{"AddSonOfOwnSonMovesItLast", [](TreeEditTest& t) { t.root->AddSon(t.a); },
                 "b c a ", "a"},
        EditCase{"AddSonOfTheYoungestKeepsIt", [](TreeEditTest& t) { t.root->AddSon(t.c); },
                 "a b c ", "c"},
        EditCase{"AddSonToAChildlessNote",
                 [](TreeEditTest& t) {
                     // Two fathers change at once: b gains its first son and c loses its only one.
                     // The sons of root stay as they are.
                     t.b->AddSon(t.c1);
                     EXPECT_EQ(t.b->YoungestSon(), t.c1);
                     EXPECT_EQ(t.c->YoungestSon(), nullptr);
                 },
                 "a b c ", "c"},
        EditCase{"AddFirstSonOfTheYoungest", [](TreeEditTest& t) { t.root->AddFirstSon(t.c); },
                 "c a b ", "b"},
        EditCase{"AddFirstSonToAChildlessNote",
                 [](TreeEditTest& t) {
                     Item* x = t.Fresh();
                     t.b->AddFirstSon(x);
                     EXPECT_EQ(t.b->YoungestSon(), x);
                 },
                 "a b c ", "c"},
        EditCase{"AddYoungestSonFromElsewhere",
                 [](TreeEditTest& t) { t.root->AddYoungestSon(t.a2x); }, "a b c a2x ", "a2x"},
        EditCase{"AddBrotherAfterTheYoungest", [](TreeEditTest& t) { t.c->AddBrother(t.Fresh()); },
                 "a b c x ", "x"},
        EditCase{"AddBrotherInTheMiddle", [](TreeEditTest& t) { t.a->AddBrother(t.Fresh()); },
                 "a x b c ", "c"},
        EditCase{"AddBrotherTakesTheYoungestForward", [](TreeEditTest& t) { t.a->AddBrother(t.c); },
                 "a c b ", "b"},
        EditCase{"AddBrotherOfOwnBrotherChangesNothing",
                 [](TreeEditTest& t) { t.b->AddBrother(t.c); }, "a b c ", "c"},
        EditCase{"AddBrotherToTheYoungestOfAnother",
                 [](TreeEditTest& t) {
                     // c is root's youngest and a2 is a's youngest, so both kept values must
                     // change: a's becomes c, and root's falls back to b.
                     t.a2->AddBrother(t.c);
                     EXPECT_EQ(t.a->YoungestSon(), t.c);
                 },
                 "a b ", "b"},
        EditCase{"AddElderBrotherOfTheFirst", [](TreeEditTest& t) { t.a->AddElderBrother(t.c); },
                 "c a b ", "b"},
        EditCase{"AddElderBrotherOfTheYoungest",
                 [](TreeEditTest& t) { t.c->AddElderBrother(t.Fresh()); }, "a b x c ", "c"},
        EditCase{"UnhookTheYoungest", [](TreeEditTest& t) { t.c->Unhook(); }, "a b ", "b"},
        EditCase{"UnhookTheFirst", [](TreeEditTest& t) { t.a->Unhook(); }, "b c ", "c"},
        EditCase{"UnhookEverySon",
                 [](TreeEditTest& t) {
                     // Takes a middle son, then the youngest, then the one that is left, so the
                     // count goes from 3 down to 0 through three different positions.
                     t.b->Unhook();
                     t.c->Unhook();
                     t.a->Unhook();
                     EXPECT_EQ(t.root->ChildCount(), 0u);
                 },
                 "", "none"},
        EditCase{"UnhookAnOnlySon",
                 [](TreeEditTest& t) {
                     t.c1->Unhook();
                     EXPECT_EQ(t.c->YoungestSon(), nullptr);
                 },
                 "a b c ", "c"},
        EditCase{"UnhookAfterBeSonAloneCountsNothing",
                 [](TreeEditTest& t) {
                     // x names root as its father but was never put in root's chain or counted, so
                     // unhooking it must leave the count at 3.
                     Item* x = t.Fresh();
                     x->BeSon(t.root);
                     x->Unhook();
                     EXPECT_EQ(t.root->ChildCount(), 3u);
                 },
                 "a b c ", "c"},
        EditCase{"SortChildrenPutsAnotherLast",
                 [](TreeEditTest& t) {
                     // With the keys 3, 1 and 2 the order a b c becomes b c a, and the kept
                     // youngest son must change from c to a.
                     t.a->key = 3;
                     t.b->key = 1;
                     t.c->key = 2;
                     t.root->SortChildren(TreeComparator(new ByKey));
                 },
                 "b c a ", "a"},
        EditCase{"SortReachesEveryLevel",
                 [](TreeEditTest& t) {
                     // Among root's sons a and b keep key 0 and c has -1, giving c a b. One level
                     // down a1 has 2 and a2 has 1, so a1 becomes the youngest son of a.
                     t.a1->key = 2;
                     t.a2->key = 1;
                     t.c->key = -1;
                     t.root->Sort(TreeComparator(new ByKey));
                     EXPECT_EQ(t.a->YoungestSon(), t.a1);
                 },
                 "c a b ", "b"}),
    test::CaseName());

// Random edits of every kind on a small forest, each checked against a walk of the links. Edits
// that would put a node under itself are left out: callers refuse them (IsDescendedFrom).
TEST(TreeRandomEdits, KeepTheYoungestSonAndTheCountAsTheLinksSay) {
    // The adders, then the two edits that place nothing: unhooking x and sorting at's sons.
    using Adder = void (Tree::*)(Tree*);
    // The order matters: the first kSonAdders entries must be the ones that take the father
    // itself, because the index decides below who the new father is.
    Adder const adders[] = {&Tree::AddSon, &Tree::AddFirstSon, &Tree::AddYoungestSon,
                            &Tree::AddBrother, &Tree::AddElderBrother};
    // With five adders kUnhook is 5 and kSort is 6, so a number drawn from 0 to 6 names an adder
    // or one of these two.
    int const kUnhook = static_cast<int>(std::size(adders));
    int const kSort = kUnhook + 1;
    // The first three make x a son of at; the others a brother of at.
    int const kSonAdders = 3;
    constexpr int kItems = 12;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Each seed gives its own repeatable run on a new forest, which starts as twelve single
        // nodes with keys 0 to 3, three nodes to a key, so that sorts meet ties.
        std::mt19937 random(seed);
        std::vector<std::unique_ptr<Item>> items;
        for (int i = 0; i < kItems; ++i)
            items.push_back(std::make_unique<Item>("n" + std::to_string(i), i % 4));
        auto pick = [&] {
            return items[std::uniform_int_distribution<size_t>(0, kItems - 1)(random)].get();
        };
        for (int step = 0; step < 300; ++step) {
            Item* x = pick();
            Item* at = pick();
            int const edit = std::uniform_int_distribution<int>(0, kSort)(random);
            if (edit == kUnhook) {
                x->Unhook();
            } else if (edit == kSort) {
                at->SortChildren(TreeComparator(new ByKey));
            } else {
                // For the brother adders the new father is at's own father. If at is a root there
                // is none, so the step is skipped.
                Item* const newFather = edit < kSonAdders ? at : at->Father();
                // The test also catches x being the new father itself. A brother adder with x and
                // at the same node does get through, and the checks below must hold for that case
                // too.
                if (!newFather || newFather->IsDescendedFrom(x)) continue;
                (at->*adders[edit])(x);
            }
            ASSERT_TRUE(KeptAsWalked(items)) << "seed " << seed << ", step " << step;
            for (auto const& item : items) {
                // A node without a father is the root of one of the trees in the forest, so
                // validating from these covers them all, each with a list of its own.
                if (item->Father()) continue;
                std::vector<Tree*> seen;
                ASSERT_TRUE(item->ValidateInternal(seen)) << "seed " << seed << ", step " << step;
            }
        }
    }
}

}  // namespace
}  // namespace plx
