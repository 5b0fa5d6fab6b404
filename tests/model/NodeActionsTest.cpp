#include "model/NodeActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attributes/ActionLanguageStandIn.h"
#include "attributes/NodeSpec.h"
#include "model/AdornmentList.h"
#include "model/MapFixture.h"
#include "support/RecordingActionLanguage.h"

namespace plx {
namespace {

using testing::MapFixture;
using testing::RecordingActionLanguage;

class NodeActionsTest : public MapFixture {
protected:
    RecordingActionLanguage language;
};

TEST_F(NodeActionsTest, OnAddRunsTheContainersActionOnTheNote) {
    map->Set("OnAdd", "tag");
    Node* note = At("note", 0, 0);
    NodeActions(note).OnAdd(map);
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"tag@note"});
}

TEST_F(NodeActionsTest, OnAddDoesNothingWithoutSomethingToRun) {
    map->Set("OnAdd", "tag");
    Node* note = At("note", 0, 0);
    Node* adornment = Adorn("ad", 0, 0, 4, 4);
    Node* bare = At("bare", 0, 0, 2, 1, root);
    NodeActions(note).OnAdd(nullptr);
    NodeActions(adornment).OnAdd(map);
    NodeActions(note).OnAdd(bare);
    NodeActions(nullptr).OnAdd(map);
    map->Set("OnAdd", "bad");
    NodeActions(note).OnAdd(map);
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
}

TEST_F(NodeActionsTest, AdornmentActionsNeedAParentAndSkipThePrevious) {
    Node* lower = Adorn("lower", 0, 0, 10, 10);
    Node* upper = Adorn("upper", 0, 0, 10, 10);
    lower->Set("OnAdd", "lower");
    upper->Set("OnAdd", "upper");
    Node* note = At("note", 1, 1);
    NodeActions(note).OnAdornments(NodeVector{upper});
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"lower@note on lower"});
    RecordingActionLanguage::Clear();
    note->Unhook();
    NodeActions(note).OnAdornments();
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    delete note;
}

TEST_F(NodeActionsTest, AnAdornmentRunsNoOtherAdornmentsAction) {
    Node* lower = Adorn("lower", 0, 0, 10, 10);
    Node* upper = Adorn("upper", 1, 1, 10, 10);
    upper->Set("OnAdd", "upper");
    ASSERT_EQ(AdornmentList(lower).OnAdornments(), NodeVector{upper});
    NodeActions(lower).OnAdornments();
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
}

TEST_F(NodeActionsTest, ANoteWithoutADocumentRunsNoAction) {
    EXPECT_TRUE(NodeActions(nullptr).ActionsAreInhibited());
    EXPECT_FALSE(NodeActions(map).ActionsAreInhibited());
    EXPECT_TRUE(NodeActions(map).DraggedNodes().empty());
    EXPECT_FALSE(map->IsBeingDragged());
}

TEST_F(NodeActionsTest, ANoteMadeFromARecordTakesItBeforeItsActionsRun) {
    map->Set("OnAdd", "tag");
    NodeSpec spec;
    spec.name = "made";
    spec.color = "#ff0000";
    Node* note = Node::Create(spec, map, nullptr, 2, 3);
    EXPECT_EQ(note->Name(), "made");
    EXPECT_EQ(note->Father(), map);
    EXPECT_EQ(note->GetString("Color"), "#ff0000");
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"tag@made"});
}

TEST_F(NodeActionsTest, ACopyStartsOutsideTheTreeWithoutActions) {
    map->Set("OnAdd", "tag");
    Node* note = At("note", 0, 0);
    std::unique_ptr<Node> copy(Node::Create(*note, 0));
    EXPECT_EQ(copy->Father(), nullptr);
    EXPECT_EQ(copy->Name(), "note copy");
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
}

}  // namespace
}  // namespace plx
