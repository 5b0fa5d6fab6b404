/*
 * Checks which scripts NodeActions runs, on which note and under what conditions, and how it sorts
 * a container's children and moves notes on and off smart adornments. Most action cases give a
 * container, an adornment or the note itself a script that appends to the note's Log, then read
 * Log as the record of what ran. The smart adornment cases install a query language of their own
 * instead, so that the query's text alone decides whether a note passes, fails or raises an
 * exception.
 */
#include "model/NodeActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/MatchList.h"
#include "attributes/NodeSpec.h"
#include "model/AdornmentList.h"
#include "model/AdornmentValet.h"
#include "model/MapFixture.h"
#include "model/NodeCollections.h"

namespace plx {
namespace {

using test::MapFixture;

// Actions that run leave a line in the note's Log: what ran, "@" and the note's name, and " on "
// with the adornment's name when the evaluation names one.
class NodeActionsTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        Declare("Log", AttributeType::kString, false);
        Declare("Badge", AttributeType::kString, true);
    }
    // An action that logs what for the note it runs on.
    static std::string Logged(std::string const& what) {
        // For tag this gives $Log = $Log + "tag@" + $Name + ";", which adds tag@note; on a note
        // called note. It appends rather than assigns, so an action run twice shows up twice.
        return "$Log = $Log + \"" + what + "@\" + $Name + \";\"";
    }
    // The same, with the adornment's name.
    static std::string LoggedOn(std::string const& what) {
        return "$Log = $Log + \"" + what + "@\" + $Name + \" on \" + $Name(adornment) + \";\"";
    }
    static std::string Log(Node const* note) { return note->GetString("Log"); }
};

// The script belongs to the map but runs with the note as its subject, so the note's Log and Badge
// change, its Width goes from 2 to 4, and the map's own Log stays untouched. At does not run OnAdd
// by itself: the single log entry comes from the explicit call.
TEST_F(NodeActionsTest, OnAddRunsTheContainersActionOnTheNote) {
    map->Set("OnAdd", Logged("tag") + "; $Badge = \"new\"; $Width = $Width * 2");
    Node* note = At("note", 0, 0);
    NodeActions(note).OnAdd(map);
    EXPECT_EQ(Log(note), "tag@note;");
    EXPECT_EQ(note->GetString("Badge"), "new");
    EXPECT_EQ(note->GetDouble("Width"), 4.0);
    EXPECT_EQ(Log(map), "");
}

// Each call lacks one thing OnAdd needs: a container, a subject that is not an adornment, an
// action on the container, a subject at all, and lastly an action that holds a statement.
TEST_F(NodeActionsTest, OnAddDoesNothingWithoutSomethingToRun) {
    map->Set("OnAdd", Logged("tag"));
    Node* note = At("note", 0, 0);
    Node* adornment = Adorn("ad", 0, 0, 4, 4);
    Node* bare = At("bare", 0, 0, 2, 1, root);
    NodeActions(note).OnAdd(nullptr);
    NodeActions(adornment).OnAdd(map);
    NodeActions(note).OnAdd(bare);
    NodeActions(nullptr).OnAdd(map);
    map->Set("OnAdd", "bad");  // no statement
    NodeActions(note).OnAdd(map);
    EXPECT_EQ(Log(note), "");
    EXPECT_EQ(Log(adornment), "");
}

// The note lies on both adornments, but those passed as previous are taken as already dealt with,
// so upper stays silent. Once unhooked, the note has no parent whose adornments could be searched
// and the log does not grow. The test then deletes the note itself, as it is out of the tree.
TEST_F(NodeActionsTest, AdornmentActionsNeedAParentAndSkipThePrevious) {
    Node* lower = Adorn("lower", 0, 0, 10, 10);
    Node* upper = Adorn("upper", 0, 0, 10, 10);
    lower->Set("OnAdd", LoggedOn("lower"));
    upper->Set("OnAdd", LoggedOn("upper"));
    Node* note = At("note", 1, 1);
    NodeActions(note).OnAdornments(NodeVector{upper});
    EXPECT_EQ(Log(note), "lower@note on lower;");
    note->Unhook();
    NodeActions(note).OnAdornments();
    EXPECT_EQ(Log(note), "lower@note on lower;");
    delete note;
}

TEST_F(NodeActionsTest, AnAdornmentRunsNoOtherAdornmentsAction) {
    Node* lower = Adorn("lower", 0, 0, 10, 10);
    Node* upper = Adorn("upper", 1, 1, 10, 10);
    upper->Set("OnAdd", LoggedOn("upper"));
    // This makes sure that lower does count as lying on upper; otherwise the unchanged Log would
    // prove nothing about adornments being left out as subjects.
    ASSERT_EQ(AdornmentList(lower).OnAdornments(), NodeVector{upper});
    NodeActions(lower).OnAdornments();
    EXPECT_EQ(Log(lower), "");
}

TEST_F(NodeActionsTest, ANoteWithoutADocumentRunsNoAction) {
    EXPECT_TRUE(NodeActions(nullptr).ActionsAreInhibited());
    EXPECT_FALSE(NodeActions(map).ActionsAreInhibited());
    EXPECT_TRUE(NodeActions(map).DraggedNodes().empty());
    EXPECT_FALSE(map->IsBeingDragged());
}

// Create runs the container's OnAdd itself, and the log entry carries the name made, which shows
// that the record was applied before the script read $Name.
TEST_F(NodeActionsTest, ANoteMadeFromARecordTakesItBeforeItsActionsRun) {
    map->Set("OnAdd", Logged("tag"));
    NodeSpec spec;
    spec.name = "made";
    spec.color = "#ff0000";
    Node* note = Node::Create(spec, map, nullptr, 2, 3);
    EXPECT_EQ(note->Name(), "made");
    EXPECT_EQ(note->Father(), map);
    EXPECT_EQ(note->GetString("Color"), "#ff0000");
    EXPECT_EQ(Log(note), "tag@made;");
}

// A copy has no parent to own it, so the unique_ptr does.
TEST_F(NodeActionsTest, ACopyStartsOutsideTheTreeWithoutActions) {
    map->Set("OnAdd", Logged("tag"));
    Node* note = At("note", 0, 0);
    std::unique_ptr<Node> copy(Node::Create(*note, 0));
    EXPECT_EQ(copy->Father(), nullptr);
    EXPECT_EQ(copy->Name(), "note copy");
    EXPECT_EQ(Log(copy.get()), "");
}

// A smart adornment's query answers through a table: "passes" is true, "breaks" throws a
// standard exception, "breaks oddly" something else, and anything else is false.
struct QueryOddity {};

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
        // The throws happen while the query text is being turned into a value, before Value could
        // be called. Fixed then gives its text whatever note it is asked about.
        Action::InstallLanguage(nullptr, [](std::string const& text) -> std::unique_ptr<AAValue> {
            if (text == "breaks") throw std::runtime_error("the language gave up");
            if (text == "breaks oddly") throw QueryOddity{};
            return std::make_unique<Fixed>(text == "passes" ? "true" : "false");
        });
    }
    // InstallLanguage is called on no object, so the table would outlast the fixture and answer
    // the queries of later cases.
    void TearDown() override { Action::InstallLanguage(nullptr, nullptr); }
    std::pair<double, double> Where(Node* note) {
        return {note->GetDouble("Xpos"), note->GetDouble("Ypos")};
    }
    // Whether a note on a shelf with the query satisfies it.
    bool Satisfies(std::string const& query) {
        Node* note = At("note", 1, 1, 1, 1);
        Node* shelf = Adorn("shelf", 0, 0, 10, 10);
        shelf->Set("AgentQuery", query);
        MatchList matches;
        return NodeActions(map).SatisfiesQuery(note, matches, shelf);
    }
};

// The places fit the shelf's right edge, 10, plus 0.5 and 0.1 a step for x, and its top, 0, plus
// 0.1 a step for y. The outside note is the eldest child and uses up step 0 without moving, so
// first is at step 1, x = 10 + 0.5 + 0.1 = 10.6 and y = 0.1, and third at step 3.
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
    // Pulled onto the adornment, then laid out in its first place below the title band.
    double const band = AdornmentValet(shelf, NodeVector()).TitleBand();
    EXPECT_DOUBLE_EQ(Where(far).first, 5.0 + AdornmentValet::kGap);
    EXPECT_DOUBLE_EQ(Where(far).second, 6.0 + band);
    MatchList matches;
    shelf->Set("AgentQuery", "");
    EXPECT_FALSE(NodeActions(map).SatisfiesQuery(far, matches, shelf));
}

// A standard exception from the language is caught on the way and becomes a plain false, so one
// bad query does not stop its caller.
TEST_F(SmartAdornmentTest, AQueryTheLanguageCannotFinishMatchesNothing) {
    EXPECT_FALSE(Satisfies("breaks"));
}

// The catch must stay limited to standard exceptions: a handler for everything would hide this
// one.
TEST_F(SmartAdornmentTest, AFailureThatIsNoStandardExceptionIsNotSwallowed) {
    EXPECT_THROW(Satisfies("breaks oddly"), QueryOddity);
}

// An inhibited call is dropped, not put off: lifting the inhibition runs nothing, and only the
// next call logs.
TEST_F(NodeActionsTest, OnAddWhileInhibitedRunsNothing) {
    map->Set("OnAdd", Logged("tag"));
    Node* note = At("note", 0, 0);
    doc->InhibitActions(true);
    NodeActions(note).OnAdd(map);
    doc->InhibitActions(false);
    EXPECT_EQ(Log(note), "");
    NodeActions(note).OnAdd(map);
    EXPECT_EQ(Log(note), "tag@note;");
}

TEST_F(NodeActionsTest, SortingRecordsAChangeOnlyWhenTheOrderChanges) {
    Node* c = At("c", 0, 0);
    Node* a = At("a", 0, 0);
    Node* b = At("b", 0, 0);
    NodeActions(map).SortNow();
    EXPECT_EQ(NodeCollections(map).Children(), (NodeVector{c, a, b})) << "no sort attribute";
    map->Set("Sort", "Name");
    // Drains what the creation of the notes and the new Sort value recorded, so that a change
    // heard below comes from the sort.
    TakeChanges();
    NodeActions(map).DoSortNow();
    EXPECT_EQ(NodeCollections(map).Children(), (NodeVector{a, b, c}));
    bool heard = false;
    // The |= keeps an earlier hit when entries for other notes follow. Taking the changes also
    // empties the record for the second check.
    for (auto const& entry : TakeChanges()) heard |= entry.note == map;
    EXPECT_TRUE(heard);
    NodeActions(map).SortNow();
    heard = false;
    for (auto const& entry : TakeChanges()) heard |= entry.note == map;
    EXPECT_FALSE(heard) << "an unneeded sort records nothing";
}

// The split is stable: A, P, B, Q becomes P, Q, A, B, with each group in its former order, so a
// second run changes nothing.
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
    note->Set("Rule", Logged("rule"));
    note->SetBoolean("RuleDisabled", true);
    NodeActions(note).RunRule();
    EXPECT_EQ(Log(note), "");
    note->SetBoolean("RuleDisabled", false);
    NodeActions(note).RunRule();
    EXPECT_EQ(Log(note), "rule@note;");
}

TEST_F(NodeActionsTest, ARuleThatReplacesItselfStopsAfterThatStatement) {
    Declare("Rule", AttributeType::kAction, false);
    Node* note = At("note", 0, 0);
    // Single quotes inside the double-quoted text let one script hold another as a string. The
    // first run sets Badge, replaces the rule and stops, so Width keeps the 2 that At gave it; the
    // second run reads the new text.
    note->Set("Rule", "$Badge = \"one\"; $Rule = \"$Badge = 'two'\"; $Width = 7");
    NodeActions(note).RunRule();
    EXPECT_EQ(note->GetString("Badge"), "one");
    EXPECT_EQ(note->GetDouble("Width"), 2.0) << "the statement after the replacement did not run";
    EXPECT_EQ(note->GetString("Rule"), "$Badge = 'two'");
    NodeActions(note).RunRule();
    EXPECT_EQ(note->GetString("Badge"), "two");
}

TEST_F(NodeActionsTest, AnEdictRunsItsAction) {
    Declare("Edict", AttributeType::kAction, false);
    Declare("EdictDisabled", AttributeType::kBoolean, false);
    Node* note = At("note", 0, 0);
    note->Set("Edict", "$Checked = true; $Count = $Count + 1");
    EXPECT_TRUE(NodeActions(note).HasEdict());
    NodeActions(note).PerformEdict();
    EXPECT_TRUE(note->GetBoolean("Checked"));
    // Count stood at 7 before the script, so one run gives 8; a disabled edict that ran anyway
    // would give 9.
    EXPECT_EQ(note->GetDouble("Count"), 8.0);
    note->SetBoolean("EdictDisabled", true);
    NodeActions(note).PerformEdict();
    EXPECT_EQ(note->GetDouble("Count"), 8.0);
}

}  // namespace
}  // namespace plx
