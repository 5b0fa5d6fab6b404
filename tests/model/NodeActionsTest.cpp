#include "model/NodeActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action/MatchList.h"
#include "attributes/ActionLanguageStandIn.h"
#include "attributes/NodeSpec.h"
#include "model/AdornmentList.h"
#include "model/MapFixture.h"
#include "model/NodeCollections.h"
#include "support/RecordingActionLanguage.h"

namespace plx {
namespace {

using test::MapFixture;
using test::RecordingActionLanguage;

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

// A smart adornment's query answers through a table: "passes" is true, anything else false.
class SmartAdornmentTest : public MapFixture {
protected:
    class Fixed : public AAValue {
    public:
        explicit Fixed(std::string text) : AAValue(std::string("fixed")), text_(std::move(text)) {}
        std::string Value(Node*, MatchList&) override { return text_; }

    private:
        std::string text_;
    };
    void SetUp() override {
        MapFixture::SetUp();
        ActionLanguageStandIn::Install(nullptr, [](std::string const& text) -> AAValue* {
            return new Fixed(text == "passes" ? "true" : "false");
        });
    }
    void TearDown() override { ActionLanguageStandIn::Install(nullptr, nullptr); }
    std::pair<double, double> Where(Node* note) {
        return {note->GetDouble("Xpos"), note->GetDouble("Ypos")};
    }
};

TEST_F(SmartAdornmentTest, NotesFailingTheQueryArePushedOffStaggered) {
    Node* outside = At("outside", 50, 50);
    Node* first = At("first", 1, 1, 1, 1);
    Node* second = At("second", 2, 2, 1, 1);
    Node* third = At("third", 3, 3, 1, 1);
    Node* shelf = Adorn("shelf", 0, 0, 10, 10);
    shelf->Set("AgentQuery", "fails");
    NodeActions(map).RunSmartAdornments();
    EXPECT_EQ(Where(outside), std::make_pair(50.0, 50.0)) << "not on it: stays, counts";
    EXPECT_NEAR(Where(first).first, 10.6, 1e-9);
    EXPECT_NEAR(Where(first).second, 0.1, 1e-9);
    EXPECT_NEAR(Where(second).first, 10.7, 1e-9);
    EXPECT_NEAR(Where(second).second, 0.2, 1e-9);
    EXPECT_NEAR(Where(third).first, 10.8, 1e-9);
    EXPECT_NEAR(Where(third).second, 0.3, 1e-9);
}

TEST_F(SmartAdornmentTest, NotesPassingTheQueryArePulledOn) {
    Node* far = At("far", 50, 50);
    Node* shelf = Adorn("shelf", 5, 6, 10, 10);
    shelf->Set("AgentQuery", "passes");
    NodeActions(map).RunSmartAdornments();
    EXPECT_EQ(Where(far), std::make_pair(5.0, 6.0));
    MatchList matches;
    shelf->Set("AgentQuery", "");
    EXPECT_FALSE(NodeActions(map).SatisfiesQuery(far, matches, shelf));
}

TEST_F(NodeActionsTest, OnAddWhileInhibitedRunsNothing) {
    map->Set("OnAdd", "tag");
    Node* note = At("note", 0, 0);
    RecordingActionLanguage::Clear();
    doc->InhibitActions(true);
    NodeActions(note).OnAdd(map);
    doc->InhibitActions(false);
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    NodeActions(note).OnAdd(map);
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"tag@note"});
}

TEST_F(NodeActionsTest, SortingRecordsAChangeOnlyWhenTheOrderChanges) {
    Node* c = At("c", 0, 0);
    Node* a = At("a", 0, 0);
    Node* b = At("b", 0, 0);
    NodeActions(map).SortNow();
    EXPECT_EQ(NodeCollections(map).Children(), (NodeVector{c, a, b})) << "no sort attribute";
    map->Set("Sort", "Name");
    TakeChanges();
    NodeActions(map).DoSortNow();
    EXPECT_EQ(NodeCollections(map).Children(), (NodeVector{a, b, c}));
    bool heard = false;
    for (auto const& entry : TakeChanges()) heard |= entry.note == map;
    EXPECT_TRUE(heard);
    NodeActions(map).SortNow();
    heard = false;
    for (auto const& entry : TakeChanges()) heard |= entry.note == map;
    EXPECT_FALSE(heard) << "an unneeded sort records nothing";
}

TEST_F(NodeActionsTest, SortAdornmentsPutsAdornmentsLast) {
    Node* a = Adorn("A", 0, 0, 4, 4);
    Node* p = At("P", 7, 8);
    Node* b = Adorn("B", 0, 0, 4, 4);
    Node* q = At("Q", 0, 0);
    NodeActions(map).SortAdornments();
    EXPECT_EQ(NodeCollections(map).Children(), (NodeVector{p, q, a, b}));
    EXPECT_EQ(p->GetDouble("Xpos"), 7.0);
    NodeActions(map).SortAdornments();
    EXPECT_EQ(NodeCollections(map).Children(), (NodeVector{p, q, a, b}));
}

TEST_F(NodeActionsTest, ADisabledRuleDoesNotRun) {
    Declare("Rule", AttributeType::kAction, false);
    Declare("RuleDisabled", AttributeType::kBoolean, false);
    Node* note = At("note", 0, 0);
    note->Set("Rule", "rule");
    note->SetBoolean("RuleDisabled", true);
    RecordingActionLanguage::Clear();
    NodeActions(note).RunRule();
    EXPECT_TRUE(RecordingActionLanguage::Lines().empty());
    note->SetBoolean("RuleDisabled", false);
    NodeActions(note).RunRule();
    EXPECT_EQ(RecordingActionLanguage::Lines(), std::vector<std::string>{"rule@note"});
}

}  // namespace
}  // namespace plx
