/*
 * Runs agents and rules on a document and checks where each run lands: at once on the calling
 * thread, or on the document object's agent queue. The fixture hands its Hypertext to a
 * PlxDocument and keeps a raw pointer for the tests to call. Queued work is read back after
 * waiting for that queue to empty. What ran shows in the recording action language as
 * "action@note" lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "NoteFixture.h"
#include "action/AgentManager.h"
#include "action/RuleManager.h"
#include "document/PlxDocument.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/OperationQueue.h"
#include "support/RecordingActionLanguage.h"

namespace plx {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

// A document with its document object, so that scheduled runs have an agent queue to go to.
class DocumentWorkTest : public test::NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("Rule", AttributeType::kAction, false);
        Declare("RuleDisabled", AttributeType::kBoolean, false);
        Declare("Edict", AttributeType::kAction, false);
        Declare("EdictDisabled", AttributeType::kBoolean, false);
        // The raw pointer has to be taken before the move on the next line. From then on the
        // PlxDocument has the document, and the tests use hypertext instead of doc.
        hypertext = doc.get();
        object = PlxDocument::Create(std::move(doc));
        hypertext->EnableAgents(true);
    }
    void TearDown() override {
        // One test leaves this document's automatic updates off, so they are turned on again here.
        // The queue is emptied while object still exists, because it is reached through object.
        hypertext->EnableAgents(true);
        object->AgentQueue()->WaitUntilAllFinished();
        object.reset();
        // Moving the test clock on by a second lets main-queue work delayed by up to that long run
        // here, not in the next test.
        platform::TestClock clock;
        clock.Advance(1s);
        platform::MainQueue::Get().RunUntilIdle();
    }

    test::RecordingActionLanguage language;
    Hypertext* hypertext = nullptr;
    std::shared_ptr<PlxDocument> object;
};

TEST_F(DocumentWorkTest, ScheduledAgentRunsGoToTheAgentQueueAfterTheOutlineIsNumbered) {
    Node* first = Make("first", root);
    Make("second", root);
    // 42 is a wrong number on purpose: the 1 expected below can come only from a fresh numbering,
    // with the root at 0 and its first child at 1.
    first->SetOutlineOrder(42);
    hypertext->DoUpdateAgents(true);
    // Read before waiting for the queue, so the numbering has to be finished when DoUpdateAgents
    // returns.
    EXPECT_EQ(root->GetOutlineOrder(), 0);
    EXPECT_EQ(first->GetOutlineOrder(), 1);
    object->AgentQueue()->WaitUntilAllFinished();
    EXPECT_EQ(object->AgentQueue()->OperationCount(), 0u);
}

TEST_F(DocumentWorkTest, DisabledAgentsAreNeitherScheduledNorRunNow) {
    Node* note = Make("note", root);
    note->Set("Edict", "edict");
    {
        // The switch lasts as long as this object, so agents are back on after the inner block.
        // Both the scheduled and the immediate update are tried while it is off, and the wait
        // gives any queued run time to show itself.
        StDisableAgents off;
        EXPECT_FALSE(AgentManager::Enabled());
        hypertext->DoUpdateAgents(false);
        hypertext->UpdateAgentsNow();
        object->AgentQueue()->WaitUntilAllFinished();
        EXPECT_TRUE(test::RecordingActionLanguage::Lines().empty()) << "no edict ran";
    }
    EXPECT_TRUE(AgentManager::Enabled());
    // This document's automatic updates off: an immediate update still runs.
    hypertext->EnableAgents(false);
    EXPECT_FALSE(hypertext->Agents()->IsEnabled());
    hypertext->UpdateAgentsNow();
    EXPECT_EQ(test::RecordingActionLanguage::Lines(), Lines{"edict@note"});
    EXPECT_FALSE(hypertext->Agents()->IsEnabled()) << "the setting comes back after it";
}

TEST_F(DocumentWorkTest, OneAgentRunsNowWithCurrentNumbers) {
    Node* agent = Make("agent", root);
    // A stale number again: as the root's first child the agent must come out as 1, not 9.
    agent->SetOutlineOrder(9);
    hypertext->DoUpdateAgent(agent);
    EXPECT_EQ(agent->GetOutlineOrder(), 1);
}

TEST_F(DocumentWorkTest, RulesRunOneNowOrAtMostTwentyFiveOnTheAgentQueue) {
    Node* note = Make("note", root);
    note->Set("Rule", "rule");
    hypertext->DoUpdateRule(note);
    // Read without a wait, since the single-rule update runs before it returns.
    EXPECT_EQ(test::RecordingActionLanguage::Lines(), Lines{"rule@note"});
    hypertext->UpdateSomeRules();
    object->AgentQueue()->WaitUntilAllFinished();
    // The record adds up over the test: one line from DoUpdateRule and one from the queued pass.
    EXPECT_EQ(test::RecordingActionLanguage::Lines(), (Lines{"rule@note", "rule@note"}));
    EXPECT_EQ(hypertext->Rules()->ScanPosition(), nullptr) << "the one-note pass has ended";
    // The count is 1 after two runs of the rule, so DoUpdateRule does not count as a scan.
    EXPECT_EQ(hypertext->Rules()->FinishedScans(), 1);
}

TEST_F(DocumentWorkTest, WithoutADocumentObjectNothingIsScheduled) {
    // Starts from an empty record, so the last check speaks for this test's calls alone.
    test::RecordingActionLanguage::Clear();
    Hypertext alone;
    Node* note = Node::Create("note", alone.GetRoot(), nullptr, 0, 0, false);
    note->Set("Rule", "rule");
    alone.DoUpdateAgents(true);
    alone.UpdateSomeRules();
    EXPECT_EQ(alone.Rules()->ScanPosition(), nullptr);
    EXPECT_TRUE(test::RecordingActionLanguage::Lines().empty());
}

TEST_F(DocumentWorkTest, TheManualUpdateNoticeNamesTheDocument) {
    std::vector<platform::Notification> heard;
    // Declared after heard, so it is destroyed first and its callback never writes to a vector
    // that is gone.
    platform::Observation observing(platform::NotificationCenter::Default(),
                                    AgentManager::AgentNotification(),
                                    [&](platform::Notification const& n) { heard.push_back(n); });
    hypertext->ManualUpdateNotification();
    ASSERT_EQ(heard.size(), 1u);
    platform::Notification const& n = heard[0];
    EXPECT_EQ(n.name, "com.morlenby.Plenthorn.agentWillRun");
    EXPECT_EQ(n.object, nullptr);
    ASSERT_TRUE(n.Get<std::string>("name"));
    EXPECT_EQ(*n.Get<std::string>("name"), "manual updates only");
    ASSERT_TRUE(n.Get<uint64_t>("hypertext"));
    // The document travels as its address in a number while object stays null, so a listener that
    // wants one document has to compare this value.
    EXPECT_EQ(*n.Get<uint64_t>("hypertext"), reinterpret_cast<uintptr_t>(hypertext));
    ASSERT_TRUE(n.Get<int64_t>("number") && n.Get<int64_t>("max"));
    EXPECT_EQ(*n.Get<int64_t>("number"), 0);
    EXPECT_EQ(*n.Get<int64_t>("max"), 100);
}

}  // namespace
}  // namespace plx
