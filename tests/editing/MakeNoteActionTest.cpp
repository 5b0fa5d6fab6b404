// Notes made from settings records: agents, adornments, notes and separators made, hidden and
// shown again as the same notes; settings modified and written back.

#include "editing/MakeNoteAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editing/EditingFixture.h"
#include "model/Adornment.h"
#include "model/NodeActions.h"
#include "model/NodePosition.h"
#include "support/RecordingActionLanguage.h"

namespace plx::test {
namespace {

// The view told of made notes.
class MadeNoteActor : public PlxActor {
public:
    // Stores the note together with the flag, so tests can check which call asked for the name to
    // be edited.
    void DidCreate(Node* note, bool editName) override { told.push_back({note, editName}); }
    std::vector<std::pair<Node*, bool>> told;
};

class MakeNoteTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
    }
    // Registers the action, then undo gives the text before and redo the text after.
    void RoundTrip(std::unique_ptr<LAction> action, std::string const& name) {
        // The text is read after the action was built but before it is registered, so whatever
        // building changes in the text already counts as the state before.
        std::string const before = Text();
        Register(std::move(action), name);
        std::string const after = Text();
        EXPECT_NE(before, after);
        // Ends with the action done, so callers can go on to inspect the made note or start with
        // an undo of their own.
        ExpectUndoRedo(before, after, name);
    }
    // Each update of the agents runs the document's edicts: the edict's lines count them.
    static long UpdatesNow() {
        // The count covers all lines recorded so far, so callers compare two readings. It needs a
        // RecordingActionLanguage in place and a note named "ed" whose edict is "edict".
        std::vector<std::string> const lines = RecordingActionLanguage::Lines();
        return std::count(lines.begin(), lines.end(), "edict@ed");
    }
};

// Undo hides the note and redo shows that very note again, so pointers held by other entries stay
// good. Only the first showing opens the name for editing.
TEST_F(MakeNoteTest, AnAgentComesBackAsTheSameNoteWithoutASecondNameEdit) {
    auto actor = std::make_shared<MadeNoteActor>();
    AgentSpec spec(doc.get());
    spec.name = "agent";
    auto action = std::make_unique<MakeAgentAction>(spec, map, a, 12.0, 6.0, actor);
    RoundTrip(std::move(action), "Create agent");
    // The agent was made with A as its elder, so it is found as A's next brother.
    Node* agent = a->Brother();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Name(), "agent");
    EXPECT_EQ(NodePosition(agent).GetPosition(), SPoint(12, 6));
    // The round trip left the agent visible; this extra undo and redo checks the hiding and the
    // selection, which the text comparison does not state by itself.
    manager.Undo();
    EXPECT_TRUE(agent->IsHidden());
    EXPECT_EQ(Selected(), " A");
    manager.Redo();
    EXPECT_EQ(a->Brother(), agent);
    EXPECT_EQ(Selected(), " agent");
    ASSERT_GE(actor->told.size(), 2u);
    EXPECT_EQ(actor->told.front(), std::make_pair(agent, true));
    // Every later call comes from a redo, and it must name the same note with the flag false, or
    // the user would be asked for the name again.
    for (std::size_t i = 1; i < actor->told.size(); ++i)
        EXPECT_EQ(actor->told[i], std::make_pair(agent, false));
}

// The place among the brothers is worked out by the action: the new adornment goes just before the
// first existing one. With A, frame, B, C that makes A the elder, although C was passed in.
TEST_F(MakeNoteTest, AnAdornmentGoesBeforeTheFirstAdornmentAndMeasuresFiveByFive) {
    Node* frame = Adornment::Create(map, a, 0, 5, false);  // A, frame, B, C
    made.push_back(frame);
    AdornmentSpec spec;
    spec.name = "untitled";
    auto action = std::make_unique<MakeAdornmentAction>(spec, map, c, 2.0, 3.0, PlxActorRef());
    EXPECT_EQ(action->Elder(), a);  // the elder given is not used
    RoundTrip(std::move(action), "Create Adornment");
    Node* adornment = a->Brother();
    ASSERT_NE(adornment, frame);
    EXPECT_TRUE(adornment->IsAdornment());
    EXPECT_EQ(adornment->Brother(), frame);
    // Neither size was set in the spec, so 5 by 5 is the default width and height reaching the
    // note.
    EXPECT_EQ(adornment->GetDouble("Width"), 5);
    EXPECT_EQ(adornment->GetDouble("Height"), 5);
    EXPECT_EQ(NodePosition(adornment).GetPosition(), SPoint(2, 3));
}

// With no adornment to go before, the elder is the container's last child, C, again overruling the
// A passed in. A null container gives a null elder rather than a failure.
TEST_F(MakeNoteTest, WithoutAdornmentsANewAdornmentGoesLast) {
    MakeAdornmentAction action(AdornmentSpec(), map, a, 2.0, 3.0, PlxActorRef());
    EXPECT_EQ(action.Elder(), c);
    EXPECT_EQ(MakeAdornmentAction(AdornmentSpec(), nullptr, a, 0, 0, PlxActorRef()).Elder(),
              nullptr);
}

TEST_F(MakeNoteTest, ANoteWithAPrototypeTakesThePrototypesSize) {
    // A size of 7 by 3 is chosen so that a note that ignored its prototype would be noticed.
    Node* proto = Note("Proto", 20, 1, 7, 3, map);
    NodeSpec spec;
    spec.name = "made";
    spec.prototype = proto;
    RoundTrip(std::make_unique<MakeNoteAction>(spec, map, b, 9.0, 4.0), "Create note");
    Node* note = b->Brother();
    EXPECT_EQ(note->Name(), "made");
    EXPECT_EQ(note->GetDouble("Width"), 7);
    EXPECT_EQ(note->GetDouble("Height"), 3);
}

// This action takes no coordinates, unlike the other makers, and the separator lies at (0, 0)
// after the round trip.
TEST_F(MakeNoteTest, ASeparatorIsMadeAtTheOrigin) {
    NodeSpec spec;
    spec.name = "untitled";
    RoundTrip(std::make_unique<MakeSeparatorAction>(spec, map, b), "Create Separator");
    Node* separator = b->Brother();
    EXPECT_TRUE(separator->GetBoolean("Separator"));
    EXPECT_EQ(NodePosition(separator).GetPosition(), SPoint(0, 0));
}

TEST_F(MakeNoteTest, ModifyingAnAgentWritesBackEverySettingAndUpdatesAgentsBothTimes) {
    // Must exist before the agents run, since it records the lines that UpdatesNow counts.
    RecordingActionLanguage language;
    doc->EnableAgents(true);
    Note("ed")->Set("Edict", "edict");
    AgentSpec first(doc.get());
    first.name = "agent";
    first.query = "$Name==\"A\"";
    first.rule = "kept";
    MakeAgentAction make(first, map, c, 12.0, 1.0, PlxActorRef());
    // Run directly and not registered, so the modification is the only entry and the undo at the
    // end cannot take the agent away.
    make.Redo();
    Node* agent = make.MadeAgent();
    ASSERT_NE(agent, nullptr);
    // The settings being modified join the compared text, so the round trip checks them as well as
    // the name.
    watched = {"AgentQuery", "Rule", "Sort"};
    made.push_back(agent);
    // Built from the agent itself, so the fields not assigned below keep the agent's present
    // settings.
    AgentSpec changed(agent);
    changed.name = "renamed";
    changed.query = "$Name==\"B\"";
    // An emptied setting is a change too: undo has to write "kept" back over the empty rule.
    changed.rule.clear();
    changed.sort = "Name";
    // The agent gathers its alias first, so that the state before the action is one that undo
    // (which updates the agents again) can come back to.
    NodeActions(agent).UpdateAgentsNow();
    // Read after the update above, so that one is left out of the difference: one update on
    // registering plus two undos and two redos make five.
    long const updates = UpdatesNow();
    RoundTrip(std::make_unique<ModifyAgentAction>(agent, changed), "Modify agent");
    // Register, then undo and redo twice over: every step brought the agents up to date.
    EXPECT_EQ(UpdatesNow() - updates, 5);
    manager.Undo();
    EXPECT_EQ(agent->Name(), "agent");
    EXPECT_EQ(agent->GetString("AgentQuery"), "$Name==\"A\"");
    EXPECT_EQ(agent->GetString("Rule"), "kept");
}

// Covers the two other modify actions. The unnamed adornment shows that an empty old name is
// written back as well.
TEST_F(MakeNoteTest, ModifyingAnAdornmentAndANoteWritesTheOldSettingsBack) {
    Node* frame = Adornment::Create(map, c, 0, 5, false);
    made.push_back(frame);
    AdornmentSpec framed(frame);
    framed.name = "framed";
    framed.lock = true;
    RoundTrip(std::make_unique<ModifyAdornmentAction>(frame, framed), "Modify Adornment");
    EXPECT_TRUE(frame->GetBoolean("Lock"));
    manager.Undo();
    EXPECT_FALSE(frame->GetBoolean("Lock"));
    EXPECT_EQ(frame->Name(), "");
    // Puts the adornment's settings back in place before the next action is registered, so the
    // note's round trip starts from the edited adornment.
    manager.Redo();
    NodeSpec noted(b);
    noted.name = "Bee";
    noted.color = "red";
    RoundTrip(std::make_unique<ModifyNoteAction>(b, noted), "Modify note");
}

// Reads a spec from an existing adornment, including the mapping of the text "center" to its
// enumerator, then from null, which has to give the defaults.
TEST_F(MakeNoteTest, AnAdornmentsSettingsAreReadBackFromIt) {
    Node* frame = Adornment::Create(map, a, 0, 5, false);
    frame->SetName("frame");
    frame->SetBoolean("Lock", true);
    frame->SetBoolean("Sticky", true);
    frame->Set("NameAlignment", "center");
    frame->Set("AgentQuery", "$Checked");
    AdornmentSpec const read(frame);
    EXPECT_EQ(read.note, frame);
    EXPECT_EQ(read.name, "frame");
    EXPECT_TRUE(read.lock);
    EXPECT_TRUE(read.sticky);
    EXPECT_EQ(read.nameAlignment, AdornmentSpec::kCenter);
    EXPECT_EQ(read.agentQuery, "$Checked");
    EXPECT_EQ(read.width, 5);  // the size is not read
    AdornmentSpec const none(nullptr);
    EXPECT_EQ(none.nameColor, "");
    EXPECT_EQ(none.sortTransform, "");
    EXPECT_EQ(none.color, "normal");
}

}  // namespace
}  // namespace plx::test
