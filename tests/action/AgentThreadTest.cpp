// Agents and rules on a worker while the main thread edits the same document (run under
// ThreadSanitizer by scripts/test-tsan), and a document closed in the middle of a pass (under
// AddressSanitizer: nothing touches a freed note).

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "action/Agent.h"
#include "action/AgentManager.h"
#include "action/RuleManager.h"
#include "document/PlxAgentQueue.h"
#include "document/PlxDocument.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

// Runs agent passes and rule batches on a worker queue while the main thread changes the same
// notes, then closes a document while a pass is under way. Both tests build their notes under the
// document's model lock, which this helper needs its caller to hold because it reads the parent's
// youngest son. The first test schedules work on its own serial queue and ends with an update on
// the main thread, so the final result can be checked. The second goes through the shared agent
// queue and has no expectations: it passes if it finishes without a sanitizer report.
Node* MakeNoteUnder(Node* parent, std::string const& name) {
    return Node::Create(name.c_str(), parent, parent->YoungestSon(), 0, 0, false);
}

TEST(AgentWorkerThreadTest, PassesAndRulesOnTheWorkerMeetMainThreadEditsSafely) {
    auto doc = std::make_unique<Hypertext>();
    Node* root = doc->GetRoot();
    std::vector<Node*> notes;
    std::vector<Agent*> agents;
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        for (int i = 0; i < 40; ++i) {
            Node* note = MakeNoteUnder(root, "n" + std::to_string(i));
            note->SetBoolean("Checked", i % 2 == 0);
            // Notes 0, 5, up to 35 carry a rule that raises $Width, the attribute the third
            // agent's query tests, so rule runs can change what that agent matches.
            if (i % 5 == 0) note->Set("Rule", "$Width=$Width+1");
            notes.push_back(note);
        }
        for (char const* query : {"$Checked", "Name(^n1)", "$Width>4"}) {
            Agent* agent = Agent::Create(query, root, root->YoungestSon(), 0, 0, false);
            agent->Set("AgentQuery", query);
            agent->Set("AgentAction", "$Subtitle=\"seen\"");
            agents.push_back(agent);
        }
    }
    platform::OperationQueue queue("Agent Operations");
    // One operation at a time on a serial queue: the contention is between the worker and the main
    // thread, not between two workers.
    queue.SetMaxConcurrent(1);
    queue.SetUnderlyingQueue(platform::DispatchQueue::CreateSerial("test.agents"));

    for (int round = 0; round < 30; ++round) {
        doc->Agents()->ScheduleUpdates(doc.get(), &queue);
        doc->Rules()->ScheduleRules(RuleManager::kRulesPerTick, &queue);
        // Taken after both schedule calls, so the worker can already be running when the edits
        // start. It is held to the end of the round, so the main-queue work below also runs under
        // it.
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        Node* made = MakeNoteUnder(root, "new" + std::to_string(round));
        made->SetBoolean("Checked", round % 3 == 0);
        // Round 12 turns n12 into renamed12, which no longer fits the pattern ^n1.
        notes[round % notes.size()]->SetName("renamed" + std::to_string(round));
        // Each round reaches a different note, and the write reverses its starting value: round 6
        // gives 42 % 40 = 2, a note that began checked and is now unchecked.
        notes[(round * 7) % notes.size()]->SetBoolean("Checked", round % 2 == 1);
        // Some hidden notes are checked later, so the final test on hidden notes has work to do:
        // note 1 is hidden in round 0 and checked in round 23, where 161 % 40 = 1.
        if (round % 4 == 0) notes[(round * 3 + 1) % notes.size()]->Hide(true);
        platform::MainQueue::Get().RunUntilIdle();
    }
    // The lock is free by now, so the worker can finish. The main queue is drained after the wait,
    // to include anything the last operations posted to it.
    queue.WaitUntilAllFinished();
    platform::MainQueue::Get().RunUntilIdle();

    // One more update on the main thread: what the agents show then is exactly what matches.
    doc->Agents()->UpdateNow(doc.get());
    std::lock_guard<Node::ModelLock> hold(doc->Lock());
    // The first agent has the query $Checked. Its children stand for notes found elsewhere, so the
    // state is read from each child's original.
    for (Node* child = agents[0]->Son(); child; child = child->Brother()) {
        EXPECT_FALSE(child->GetOriginal()->IsHidden());
        EXPECT_TRUE(child->GetOriginal()->GetBoolean("Checked"));
    }
}

TEST(AgentWorkerThreadTest, ADocumentClosedInTheMiddleOfAPassTouchesNoFreedNote) {
    auto owned = std::make_unique<Hypertext>();
    // Ownership moves into the PlxDocument below, so this pointer is used only until that object
    // is released.
    Hypertext* hypertext = owned.get();
    Node* root = hypertext->GetRoot();
    {
        std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
        for (int i = 0; i < 3; ++i) {
            Agent* agent = Agent::Create("agent" + std::to_string(i), root, root->YoungestSon(), 0,
                                         0, false);
            // The query accepts every note with a name, so three agents over 300 notes give the
            // pass enough work to be still running at the close.
            agent->Set("AgentQuery", "$Name!=\"\"");
        }
        for (int i = 0; i < 300; ++i) MakeNoteUnder(root, "n" + std::to_string(i));
    }
    std::shared_ptr<PlxDocument> object = PlxDocument::Create(std::move(owned));
    // The first agent's notice says the pass has begun on the worker.
    std::promise<void> begun;
    // The notice can arrive more than once, and a second set_value on a promise throws.
    std::once_flag once;
    // Registered before the update starts, so the first notice cannot be missed. The callback
    // refers to locals of this test and has to be removed before they go.
    platform::NotificationCenter::ObserverId const id =
        platform::NotificationCenter::Default().AddObserver(
            AgentManager::AgentNotification(), [&](platform::Notification const&) {
                std::call_once(once, [&] { begun.set_value(); });
            });
    hypertext->DoUpdateAgents(false);
    begun.get_future().wait();
    object.reset();
    platform::NotificationCenter::Default().RemoveObserver(id);
    // The empty block makes this thread wait for work queued ahead of it.
    PlxAgentQueue::SharedQueue()->Sync([] {});
    platform::TestClock clock;
    // Moving the test clock makes delayed work due. The main queue then runs it, and the last Sync
    // waits for whatever that put on the agent queue.
    clock.Advance(1s);
    platform::MainQueue::Get().RunUntilIdle();
    PlxAgentQueue::SharedQueue()->Sync([] {});
}

}  // namespace
}  // namespace plx
