/*
 * Runs an agent's update pass on a small document and checks which aliases it makes, keeps and
 * deletes. A typical test sets the agent's query and some notes' attributes, calls Update, whose
 * answer tells whether the pass changed the agent, and reads the outcome through Shown or
 * Children. Results carry over from one pass to the next, so the order of attribute changes and
 * updates matters. Further tests cover drops, copies, clean-up, results rebuilt from loaded
 * children, and the actions that a pass runs on its aliases.
 */
#include "action/Agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "attributes/AttributeType.h"
#include "attributes/BasicAttribute.h"
#include "attributes/Props.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "startup/CoreServices.h"

namespace plx {
namespace {

using Names = std::vector<std::string>;

// A document with the notes a, b and c in "box", and an agent at the top level.
class AgentPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<Hypertext>();
        root = doc->GetRoot();
        box = Make("box", root);
        a = Make("a", box);
        b = Make("b", box);
        c = Make("c", box);
        agent = Agent::Create("agent", root, root->YoungestSon(), 0, 0, false);
    }
    void TearDown() override {
        // The clean-up test leaves a function installed that refers to its own local list, so the
        // services are installed anew before the document is destroyed.
        InstallCoreServices();
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    Node* Make(std::string const& name, Node* parent) {
        return Node::Create(name.c_str(), parent, parent->YoungestSon(), 0, 0, false);
    }
    // One update, as the agent queue runs it: under the model lock.
    bool Update() {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        return agent->Do(false);
    }
    // The names of the originals the agent shows, sorted.
    Names Shown() const {
        // The names are sorted so that expectations do not depend on the order of the aliases, and
        // so that binary_search can be used on the result.
        Names names;
        for (Node* child = agent->Son(); child; child = child->Brother())
            names.push_back(child->GetOriginal()->Name());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Answers the child pointers as they stand now, in sibling order. A later pass may delete
    // these aliases, and the rebuild test compares against exactly such an older list.
    std::vector<Node*> Children() const {
        std::vector<Node*> children;
        for (Node* child = agent->Son(); child; child = child->Brother()) children.push_back(child);
        return children;
    }

    std::unique_ptr<Hypertext> doc;
    // Plain pointers into the document's tree, not to be used once the document is reset.
    Node* root = nullptr;
    Node* box = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Agent* agent = nullptr;
};

TEST_F(AgentPassTest, AQueryThatMatchesNothingNeverChangesTheAgent) {
    agent->Set("AgentQuery", "$Name==\"nobody\"");
    // The answer of this pass is not checked, because the first pass after a query is set is a
    // rebuild. From the next one on, an empty result must count as no change.
    Update();
    EXPECT_FALSE(Update());
    EXPECT_FALSE(Update());
    EXPECT_EQ(agent->Son(), nullptr);
}

TEST_F(AgentPassTest, MatchesGainAliasesAndNotesThatStopMatchingLoseThem) {
    agent->Set("AgentQuery", "$Checked");
    a->SetBoolean("Checked", true);
    b->SetBoolean("Checked", true);
    EXPECT_TRUE(Update());
    EXPECT_EQ(Shown(), (Names{"a", "b"}));
    for (Node* child : Children()) EXPECT_TRUE(child->IsAlias());
    EXPECT_FALSE(Update()) << "nothing changed since";
    // One note leaves and another arrives, so the number of results stays at two. Comparing sizes
    // alone would miss the change.
    b->SetBoolean("Checked", false);
    c->SetBoolean("Checked", true);
    EXPECT_TRUE(Update());
    EXPECT_EQ(Shown(), (Names{"a", "c"}));
    EXPECT_EQ(agent->State().PendingDeletions().size(), 0u) << "deletions finish in the pass";
}

TEST_F(AgentPassTest, ManyResultsStayWhileNothingChangesAndFollowTheNotesThatDo) {
    // Enough notes and results that the pass's record of what it showed is large.
    std::vector<Node*> notes;
    // Every third note is checked: 0, 3, 6 and so on up to 897, which makes 300 of the 900.
    for (int i = 0; i < 900; ++i) {
        notes.push_back(Make("n" + std::to_string(i), box));
        notes.back()->SetBoolean("Checked", i % 3 == 0);
    }
    agent->Set("AgentQuery", "$Checked");
    EXPECT_TRUE(Update());
    EXPECT_EQ(Children().size(), 300u);
    EXPECT_FALSE(Update());
    EXPECT_FALSE(Update());
    // n0 was checked and leaves; n1 and n899 were not and arrive. The count goes from 300 to 300 -
    // 1 + 2 = 301.
    notes[0]->SetBoolean("Checked", false);
    notes[1]->SetBoolean("Checked", true);
    notes[899]->SetBoolean("Checked", true);
    EXPECT_TRUE(Update());
    EXPECT_EQ(Children().size(), 301u);
    Names const shown = Shown();
    EXPECT_FALSE(std::binary_search(shown.begin(), shown.end(), "n0"));
    EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), "n1"));
    EXPECT_TRUE(std::binary_search(shown.begin(), shown.end(), "n899"));
    EXPECT_FALSE(Update());
}

TEST_F(AgentPassTest, DeclarationsAreToldOfNewNotesButNotOfTheAgentsAliases) {
    // Static because a member function of a local class cannot use the test's ordinary local
    // variables. It therefore outlives the test and is cleared before use.
    static std::vector<std::string> told;
    struct Listening : BasicAttribute {
        using BasicAttribute::BasicAttribute;
        void NewlyCreated(Node* note) override { told.push_back(note->Name()); }
    };
    told.clear();
    new Listening("Listening", doc->GetProps()->GetAttribute("User"), true, AttributeType::kString);
    Node::Create("fresh", box, nullptr, 0, 0, true);
    EXPECT_EQ(told, (Names{"fresh"}));
    agent->Set("AgentQuery", "$Name==\"fresh\"");
    EXPECT_TRUE(Update());
    EXPECT_EQ(Shown(), (Names{"fresh"}));
    EXPECT_EQ(told, (Names{"fresh"})) << "an alias reads its original's values";
}

TEST_F(AgentPassTest, TheAgentsOwnChildrenHiddenNotesAndUnsearchableNotesNeverMatch) {
    // Any note with a name satisfies this, so a note absent from the result was left out by the
    // pass and not by the query. Here that holds for "hidden", for c and for the agent itself.
    agent->Set("AgentQuery", "$Name!=\"\"");
    Node* hidden = Make("hidden", box);
    hidden->Hide(true);
    c->SetBoolean("Searchable", false);
    Update();
    EXPECT_EQ(Shown(), (Names{"a", "b", "box"}));
    EXPECT_FALSE(Update()) << "its own aliases are not matched again";
}

TEST_F(AgentPassTest, ANoteMatchingOnlyThroughAnAliasIsShownOnceAsAnAliasOfTheOriginal) {
    Node* inbox = Make("inbox", root);
    // The note a itself lies in "box", so only this alias meets the query about the parent. The
    // agent must still show an alias of a, and just one.
    Node* elsewhere = NodeMaker(a).MakeAlias(a, inbox, nullptr, 0, 0);
    ASSERT_NE(elsewhere, nullptr);
    agent->Set("AgentQuery", "$Name(parent)==\"inbox\"");
    Update();
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_TRUE(Children()[0]->IsAliasFor(a));
}

// One attribute to change after the first pass, its new value, and the originals shown after the
// second.
struct RebuildCase {
    char const* name;
    char const* attribute;
    char const* value;
    Names shown;
};

class AgentRebuildTest : public AgentPassTest, public ::testing::WithParamInterface<RebuildCase> {};

// The first update after a change is a rebuild: every alias goes and comes anew.
TEST_P(AgentRebuildTest, AChangedQueryOrCaseRuleDeletesEveryAliasAndRebuilds) {
    agent->Set("AgentQuery", "Name(^[ab]$)");
    Update();
    // Kept to tell old aliases from new ones by identity. The check below still reads these nodes
    // after their deletion, so it relies on a deleted alias being hidden but not yet freed.
    std::vector<Node*> const before = Children();
    ASSERT_EQ(before.size(), 2u);
    agent->Set(GetParam().attribute, GetParam().value);
    Update();
    EXPECT_EQ(Shown(), GetParam().shown);
    for (Node* old : before) EXPECT_TRUE(old->IsHidden()) << "the old aliases were deleted";
    for (Node* now : Children()) EXPECT_FALSE(now->IsHidden());
    // After the Query row a has no alias left, after the CaseRule row only the new one. A second
    // entry would be the deleted alias still listed.
    EXPECT_TRUE(a->Aliases().size() <= 1u) << "a deleted alias leaves its original's list";
}

// The CaseRule row shows a and b both before and after, so only the replaced aliases reveal that a
// rebuild took place.
INSTANTIATE_TEST_SUITE_P(
    Changes, AgentRebuildTest,
    ::testing::Values(RebuildCase{"Query", "AgentQuery", "Name(^[bc]$)", Names{"b", "c"}},
                      RebuildCase{"CaseRule", "AgentCaseSensitive", "false", Names{"a", "b"}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(AgentPassTest, AnAgentSwitchedOffOrReadOnlyKeepsItsAliasesAndRunsNoAction) {
    agent->Set("AgentQuery", "$Checked");
    agent->Set("AgentAction", "$Subtitle=\"seen\"");
    a->SetBoolean("Checked", true);
    Update();
    EXPECT_EQ(a->GetString("Subtitle"), "seen");
    // Emptied so that another run of the action would show, just as checking b below would show as
    // a second alias if the agent were updated.
    a->Set("Subtitle", "");
    b->SetBoolean("Checked", true);
    // Departure: an agent that is not updated reports no change (the original said true).
    agent->SetDouble("AgentPriority", -1);
    EXPECT_FALSE(Update());
    EXPECT_FALSE(agent->IsActiveAgent());
    // The priority goes back to normal, so that ReadOnly alone holds the next pass back.
    agent->SetDouble("AgentPriority", 1);
    agent->SetBoolean("ReadOnly", true);
    EXPECT_FALSE(Update());
    EXPECT_EQ(Shown(), Names{"a"});
    EXPECT_EQ(a->GetString("Subtitle"), "");
}

TEST_F(AgentPassTest, TheActionSeesTheGroupsItsOriginalMatchedWith) {
    // The parentheses capture the matched name, and each alias must run the action with the groups
    // of its own match. Sharing one set would write the same letter to both b and c.
    agent->Set("AgentQuery", "Name(^(b|c)$)");
    agent->Set("AgentAction", "$Subtitle=\"got \"+$1");
    Update();
    EXPECT_EQ(b->GetString("Subtitle"), "got b");
    EXPECT_EQ(c->GetString("Subtitle"), "got c");
    EXPECT_EQ(a->GetString("Subtitle"), "");
}

// The agent's priority, which kind of note is dropped, and whether the agent takes it. With both
// flags false the dropped note is the ordinary note a.
struct DropCase {
    char const* name;
    double priority;
    bool adornment;
    bool ownChild;
    bool accepted;
};

class AgentDropTest : public AgentPassTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(AgentDropTest, OnlyPriorityZeroTakesAnyNote) {
    agent->SetDouble("AgentPriority", GetParam().priority);
    Node* dropped = a;
    if (GetParam().adornment) dropped = NodeMaker(root).MakeAdornment("ad", root, nullptr);
    if (GetParam().ownChild) {
        // The agent needs a pass of its own to have a child to drop, so the priority set above
        // must be one at which it is updated.
        agent->Set("AgentQuery", "$Name==\"a\"");
        Update();
        dropped = agent->Son();
    }
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(agent->AcceptsDrop(dropped), GetParam().accepted);
    // Holds in every row, whatever the priority.
    EXPECT_TRUE(agent->AcceptsDrop(static_cast<Node*>(nullptr)));
}

// The Normal row refuses an ordinary note at priority 1. The two rows after it show what is taken
// despite a priority other than zero: an adornment, and an alias the agent already holds.
INSTANTIATE_TEST_SUITE_P(Drops, AgentDropTest,
                         ::testing::Values(DropCase{"PriorityZero", 0, false, false, true},
                                           DropCase{"Normal", 1, false, false, false},
                                           DropCase{"Adornment", 1, true, false, true},
                                           DropCase{"OwnChild", 4, false, true, true}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(AgentPassTest, ACopySitsHalfAUnitRightAndStartsWithNoResults) {
    agent->SetDouble("Xpos", 2);
    agent->SetDouble("Ypos", 3);
    agent->Set("AgentQuery", "$Name==\"a\"");
    Update();
    // The copy belongs to the returned pointer and is not placed in the tree.
    std::unique_ptr<Node> copy = agent->Clone(0);
    auto* copied = dynamic_cast<Agent*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // Only the horizontal position moves, from 2 to 2.5, so the copy does not cover its source.
    EXPECT_DOUBLE_EQ(copied->GetDouble("Xpos"), 2.5);
    EXPECT_DOUBLE_EQ(copied->GetDouble("Ypos"), 3);
    EXPECT_TRUE(copied->State().CurrentResults().empty());
    // The query's text is copied, as the last check shows, but Query() starts out null and the
    // results start out empty.
    EXPECT_EQ(copied->Query(), nullptr);
    EXPECT_EQ(copied->GetString("AgentQuery"), "$Name==\"a\"");
}

TEST_F(AgentPassTest, GridAndBoxCallTheInstalledCleanupAndNoneFindsAFreePlace) {
    std::vector<std::string> asked;
    // The function only records who asked for which word and moves nothing.
    Agent::InstallChildCleanup(
        [&asked](Node* container, std::string const& word) {
            asked.push_back(container->Name() + " " + word);
        });
    agent->Set("AgentQuery", "$Name==\"a\"|$Name==\"b\"");
    agent->Set("CleanupAction", "box");
    Update();
    EXPECT_EQ(asked, std::vector<std::string>{"agent box"});
    // The pass leaves the placing to the installed function for this word. As that does nothing
    // here, the aliases stay at 0.
    for (Node* child : Children()) EXPECT_DOUBLE_EQ(child->GetDouble("Xpos"), 0);
    agent->Set("CleanupAction", "none");
    // The changed query causes a rebuild, so all three aliases are new and each needs a place.
    agent->Set("AgentQuery", "$Name==\"a\"|$Name==\"b\"|$Name==\"c\"");
    Update();
    EXPECT_EQ(asked.size(), 1u) << "no clean-up for none";
    std::vector<double> xs;
    for (Node* child : Children()) xs.push_back(child->GetDouble("Xpos"));
    std::sort(xs.begin(), xs.end());
    EXPECT_LT(xs.front(), xs.back()) << "new aliases do not pile up at one spot";
}

TEST_F(AgentPassTest, LoadedRebuildsResultsFromTheAliasChildrenSoTheFirstPassChangesNothing) {
    agent->Set("AgentQuery", "$Name==\"a\"");
    // Places the alias by hand, as a child that the agent's results do not know of yet.
    NodeMaker(agent).MakeAlias(a, agent, nullptr, 0, 0);
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        // Enters the existing alias in the results. A pass that did not know it would have to
        // count it as gained and report a change.
        agent->Loaded();
    }
    EXPECT_TRUE(agent->IsReady());
    EXPECT_FALSE(Update());
    EXPECT_EQ(Shown(), Names{"a"});
}

// Two passes whose matches may not change: in between, the agent's children are added to, taken
// from or reordered. Each pass still runs, on every alias, the agent's action and the actions of
// the adornments the alias lies on, whatever the pass before found.
class AgentSecondPassTest;

// One row: how the agent is set up, what happens between the two passes, and which originals must
// be marked after the second.
struct SecondPassCase {
    char const* name;
    char const* action;  // the agent's action; empty for none
    bool adorned;        // an adornment lies over the aliases from the first pass on
    // A plain function pointer, so the rows' functions capture nothing and reach the test object
    // through the argument. The class below makes agent, b and c public for this purpose.
    void (*between)(AgentSecondPassTest& test);
    Names marked;  // the originals whose aliases the second pass wrote "under" or "acted" on
};

class AgentSecondPassTest : public AgentPassTest,
                            public ::testing::WithParamInterface<SecondPassCase> {
public:
    using AgentPassTest::agent;
    using AgentPassTest::b;
    using AgentPassTest::c;

    // An adornment over the aliases, which "grid" (with no clean-up installed) leaves at the
    // agent's origin; its action marks the notes that lie on it.
    void Adorn() {
        adornment =
            NodeMaker(agent).MakeAdornment("band", agent, agent->YoungestSon(), 0, 0, false);
        ASSERT_NE(adornment, nullptr);
        adornment->SetDouble("Width", 10);
        adornment->SetDouble("Height", 10);
        adornment->Set("OnAdd", "$Subtitle=\"under\"");
    }
    // The agent's eldest child (an alias from the first pass) goes last.
    void ReorderAliases() {
        Node* eldest = agent->Son();
        ASSERT_NE(eldest, nullptr);
        ASSERT_TRUE(eldest->IsAlias());
        // Taken out of the list of children before it is put back at the end. With aliases of a
        // and b, the order becomes b, a.
        eldest->Unhook();
        agent->AddYoungestSon(eldest);
    }
    // Reads the originals, since what an action sets on an alias shows there. They are visited in
    // the fixed order a, b, c, so the rows can be compared without sorting.
    Names Marked() const {
        Names names;
        for (Node* note : {a, b, c})
            if (!note->GetString("Subtitle").empty()) names.push_back(note->Name());
        return names;
    }

    Node* adornment = nullptr;
};

TEST_P(AgentSecondPassTest, ActionsRunOnEveryAliasOfTheSecondPass) {
    SecondPassCase const& row = GetParam();
    agent->Set("AgentQuery", "$Checked");
    agent->Set("CleanupAction", "grid");
    agent->Set("AgentAction", row.action);
    a->SetBoolean("Checked", true);
    b->SetBoolean("Checked", true);
    // Placed before the first pass, so the adornment is already there when the aliases arrive.
    if (row.adorned) Adorn();
    EXPECT_TRUE(Update());
    // Wipes the marks of the first pass, so that whatever is found at the end was written by the
    // second.
    for (Node* note : {a, b, c}) note->Set("Subtitle", "");
    row.between(*this);
    Update();
    EXPECT_EQ(Marked(), row.marked);
}

// Only MatchAdded and MatchRemoved alter the matches. In the other rows the same two notes match
// both times, so a pass that skipped its actions when the results were unchanged would lose the
// marks expected there.
INSTANTIATE_TEST_SUITE_P(
    Changes, AgentSecondPassTest,
    ::testing::Values(
        SecondPassCase{"NothingChanged", "", true, [](AgentSecondPassTest&) {}, Names{"a", "b"}},
        SecondPassCase{"AdornmentAdded", "", false, [](AgentSecondPassTest& t) { t.Adorn(); },
                       Names{"a", "b"}},
        SecondPassCase{"AdornmentRemoved", "", true,
                       [](AgentSecondPassTest& t) { t.adornment->Hide(true); }, Names{}},
        SecondPassCase{"MatchAdded", "", true,
                       [](AgentSecondPassTest& t) { t.c->SetBoolean("Checked", true); },
                       Names{"a", "b", "c"}},
        SecondPassCase{"AdornmentMovedFirst", "", true,
                       [](AgentSecondPassTest& t) {
                           // Moves the adornment in front of the aliases. Its action must reach
                           // them from there too, so a and b are still marked.
                           t.adornment->Unhook();
                           t.agent->AddFirstSon(t.adornment);
                       },
                       Names{"a", "b"}},
        SecondPassCase{"ActionWithoutAdornment", "$Subtitle=\"acted\"", false,
                       [](AgentSecondPassTest&) {}, Names{"a", "b"}},
        SecondPassCase{"MatchRemoved", "", true,
                       [](AgentSecondPassTest& t) { t.b->SetBoolean("Checked", false); },
                       Names{"a"}},
        SecondPassCase{"AliasesReordered", "", true,
                       [](AgentSecondPassTest& t) { t.ReorderAliases(); }, Names{"a", "b"}},
        SecondPassCase{"AliasesReorderedWithAction", "$Subtitle=\"acted\"", false,
                       [](AgentSecondPassTest& t) { t.ReorderAliases(); }, Names{"a", "b"}}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
