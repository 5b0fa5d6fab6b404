#include "model/Tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plx {
namespace {

struct Item : TTree<Item*> {
    explicit Item(std::string n, int k = 0) : name(std::move(n)), key(k) {}
    std::string name;
    int key;
};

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
    Item* Make(std::string const& name, Item* father, int key = 0) {
        items_.push_back(std::make_unique<Item>(name, key));
        Item* item = items_.back().get();
        if (father) father->AddSon(item);
        return item;
    }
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
    static std::string Names(Item* father) {
        std::string out;
        for (Item* t = father->Son(); t; t = t->Brother()) out += t->name + " ";
        return out;
    }
    static std::string Walk(Item* from, Item* until) {
        std::string out;
        for (Item* t = from; t && t != until; t = t->Next()) out += t->name + " ";
        return out;
    }
    bool Valid() {
        std::vector<Tree*> seen;
        return root->ValidateInternal(seen);
    }

    std::vector<std::unique_ptr<Item>> items_;
    Item *root, *a, *a1, *a2, *a2x, *b, *c, *c1;
};

TEST_F(TreeTest, WalksInOutlineOrder) {
    EXPECT_EQ(Walk(root, nullptr), "root a a1 a2 a2x b c c1 ");
    EXPECT_EQ(c1->Next(), nullptr);
    EXPECT_EQ(b->Previous(), a2x);
    EXPECT_EQ(a->Previous(), root);
    EXPECT_EQ(root->Previous(), nullptr);
    // Next until Sentinel visits exactly the subtree.
    EXPECT_EQ(a->Sentinel(), b);
    EXPECT_EQ(Walk(a, a->Sentinel()), "a a1 a2 a2x ");
    EXPECT_EQ(a2x->Sentinel(), b);
    EXPECT_EQ(root->Sentinel(), nullptr);
    Item* lone = Make("lone", nullptr);
    EXPECT_EQ(lone->Next(), nullptr);
}

TEST_F(TreeTest, CountsAndAncestry) {
    EXPECT_EQ(root->ChildCount(), 3u);
    EXPECT_EQ(root->Descendants(), 7u);
    EXPECT_EQ(b->Descendants(), 0u);
    EXPECT_EQ(root->Depth(), 4u);
    EXPECT_EQ(b->Depth(), 1u);
    EXPECT_EQ(a->CountElderSiblings(), 0u);
    EXPECT_EQ(c->CountElderSiblings(), 2u);
    EXPECT_EQ(root->YoungestSon(), c);
    EXPECT_TRUE(a2x->IsDescendedFrom(a));
    EXPECT_TRUE(a2x->IsDescendedFrom(root));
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
    a->AddElderBrother(c);
    EXPECT_EQ(Names(root), "b c a ");
    b->AddElderBrother(a1);  // from another father, to the front
    EXPECT_EQ(Names(root), "a1 b c a ");
    EXPECT_EQ(Names(a), "a2 ");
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
    a->Unhook();
    EXPECT_EQ(Names(root), "b c ");
    EXPECT_EQ(Names(a), "a1 a2 ");
    EXPECT_EQ(b->ElderBrother(), nullptr);
    a->Unhook();  // detached: nothing changes
    EXPECT_EQ(Names(a), "a1 a2 ");
    EXPECT_TRUE(Valid());
}

TEST_F(TreeTest, SortIsStableAndRecursive) {
    Item* s = Make("s", nullptr);
    Item* x3 = Make("x3", s, 3);
    Make("y1", s, 1);
    Make("z3", s, 3);
    Make("w1", s, 1);
    Make("x3b", x3, 2);
    Make("x3a", x3, 1);
    s->Sort(TreeComparator(new ByKey));
    EXPECT_EQ(Names(s), "y1 w1 x3 z3 ");
    EXPECT_EQ(Names(x3), "x3a x3b ");
    std::vector<Tree*> seen;
    EXPECT_TRUE(s->ValidateInternal(seen));

    struct AllEqual : TreeComparison {
        bool operator()(Tree const*, Tree const*) const override { return false; }
    };
    root->SortChildren(TreeComparator(new AllEqual));
    EXPECT_EQ(Names(root), "a b c ");
}

TEST_F(TreeTest, ValidateInternalFindsBrokenLinks) {
    EXPECT_TRUE(Valid());
    b->BeSon(c);  // father link no longer matches its siblings'
    EXPECT_FALSE(Valid());
}

}  // namespace
}  // namespace plx
