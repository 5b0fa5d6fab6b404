#include "model/AdornmentList.h"

#include <gtest/gtest.h>

#include "model/MapFixture.h"
#include "model/NodeCollections.h"

namespace plx {
namespace {

using testing::MapFixture;

class AdornmentListTest : public MapFixture {};

TEST_F(AdornmentListTest, ANoteOnlyTouchingAnEdgeIsNotOnIt) {
    Node* adornment = Adorn("ad", 0, 0, 4, 4);
    Node* beside = At("beside", 4, 0);
    Node* inside = At("inside", 3, 0);
    EXPECT_FALSE(AdornmentList(beside).OnAdornment(adornment));
    EXPECT_TRUE(AdornmentList(inside).OnAdornment(adornment));
    EXPECT_FALSE(AdornmentList(inside).OnAdornment(nullptr));
}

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
    zero->Set("AgentQuery", "$Checked");
    zero->SetDouble("AgentPriority", 0);
    At("note", 0, 0);
    AdornmentList list(map);
    EXPECT_EQ(list.Adornments(), (NodeVector{plain, smart, off, zero}));
    EXPECT_EQ(list.AdornmentCount(), 4);
    EXPECT_EQ(list.SmartAdornments(), (NodeVector{smart, zero}));
}

TEST_F(AdornmentListTest, TheLaterAdornmentComesFirst) {
    Node* lower = Adorn("lower", 0, 0, 4, 4);
    Node* upper = Adorn("upper", 2, 2, 4, 4);
    Node* note = At("note", 2.5, 2.5);
    EXPECT_EQ(AdornmentList(note).OnAdornments(), (NodeVector{upper, lower}));
}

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
    Node* inner = Adorn("inner", 0, 0, 10, 10);
    map->SetDouble("Width", 3);
    EXPECT_EQ(AdornmentList(map).FindAdornment(), inner);
    inner->SetDouble("Xpos", 50);
    EXPECT_EQ(AdornmentList(map).FindAdornment(), nullptr);
}

TEST_F(AdornmentListTest, CollectionsAroundATopLevelNote) {
    Node* other = At("other", 0, 0, 2, 1, root);
    Adornment::Create(root, root->YoungestSon(), 0, 0, false);
    Node* last = At("last", 0, 0, 2, 1, root);
    NodeCollections collections(map);
    EXPECT_EQ(collections.Ancestors(), NodeVector{root});
    EXPECT_EQ(collections.Siblings(), (NodeVector{map, other, last}));
    EXPECT_EQ(collections.YoungerSiblings(), (NodeVector{other, last}));
    EXPECT_EQ(collections.ThisAndYoungerSiblings(), (NodeVector{map, other, last}));
    EXPECT_EQ(NodeCollections(root).Children().GetCount(), 4) << "adornments included";
    EXPECT_EQ(NodeCollections(root).Adornments().GetCount(), 1);
    EXPECT_TRUE(NodeCollections(root).Siblings().empty());
    EXPECT_TRUE(NodeCollections(root).Ancestors().empty());
}

}  // namespace
}  // namespace plx
