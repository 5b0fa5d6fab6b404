/*
 * Checks how a document schedules its agent, rule, edict and error-check work: which queue and
 * thread it lands on, what a suspension holds back, and what the timers start. The usual pattern
 * is to open a document, send it a request, let Settle finish what is pending, and compare the
 * recorded steps or action lines with an expected list. Work that should wait is tested by
 * suspending first and looking again after the resume. The fixture supplies the recorder, the
 * movable clock and the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "document/PlxAgentQueue.h"
#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "document/Prefs.h"
#include "model/HypertextFacade.h"
#include "model/NodeSettings.h"
#include "platform/core/OperationQueue.h"
#include "support/CaseName.h"
#include "support/RecordingActionLanguage.h"
#include "support/Stress.h"

namespace plx {
namespace {

using namespace std::chrono_literals;
using test::operator<<;

class PlxDocumentQueueTest : public test::PlxDocumentFixture {
protected:
    // An opened document whose window has loaded: its agent work runs.
    std::shared_ptr<PlxDocument> Running(std::vector<std::string> const& names = {"a", "b"}) {
        // The window has to be attached and loaded as well, because a document that has only been
        // read keeps its agent queue suspended and would record no agent steps.
        auto document = Open(Make("Running.plx", test::DocumentText(names)));
        EXPECT_TRUE(document);
        document->AddWindowController(&NewWindow("w"));
        document->WindowDidLoad();
        Settle(*document);
        // Opening and loading record steps of their own, such as "startup scan" and "agents
        // initial". Dropping them lets a test compare What() with just the steps it caused.
        work->Clear();
        return document;
    }
    // Gives the first direct child of the root with this name, or nullptr; deeper notes are not
    // searched. Some tests call it while already holding the model lock, so that lock must let the
    // same thread take it again. The pointer outlives the lock taken here, and is good only until
    // the note is deleted or the document is reverted.
    static Node* Child(PlxDocument& document, std::string const& name) {
        Hypertext* hypertext = document.GetHypertext();
        std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
        for (Tree* t = hypertext->Root()->Son(); t; t = t->Brother())
            if (static_cast<Node*>(t)->Name() == name) return static_cast<Node*>(t);
        return nullptr;
    }
};

// --- Entry points reach their work on the named serial queue ---

struct EntryCase {
    std::string name;
    // Is handed the document and its note "a"; the cases that concern the whole document ignore
    // the note.
    std::function<void(PlxDocument&, Node*)> send;
    // The complete expected list in order, so an extra step fails the comparison just as a missing
    // one does.
    std::vector<std::string> steps;
};

class PlxDocumentEntryTest : public PlxDocumentQueueTest,
                             public ::testing::WithParamInterface<EntryCase> {};

// The work is asynchronous, so Settle has to come between the call and the comparison. Thread and
// queue are checked per step, because the right list of steps could still have run in the wrong
// place.
TEST_P(PlxDocumentEntryTest, RunsItsWorkOffTheMainThreadOnTheSharedQueue) {
    auto document = Running();
    GetParam().send(*document, Child(*document, "a"));
    Settle(*document);
    EXPECT_EQ(work->What(), GetParam().steps);
    for (auto const& step : work->Steps()) {
        EXPECT_FALSE(step.onMainThread) << step.what;
        EXPECT_EQ(step.queue, "com.morlenby.plenthorn.agents") << step.what;
    }
}

// The last two cases enter through the hypertext instead of the document and expect the same
// steps, so both routes must lead to the same work.
INSTANTIATE_TEST_SUITE_P(
    Entries, PlxDocumentEntryTest,
    ::testing::Values(
        EntryCase{"UpdateAgents", [](PlxDocument& d, Node*) { d.UpdateAgents(); }, {"agents"}},
        EntryCase{"UpdateRules", [](PlxDocument& d, Node*) { d.UpdateRules(); }, {"rules"}},
        EntryCase{"CheckErrors", [](PlxDocument& d, Node*) { d.CheckErrors(); }, {"periodic scan"}},
        EntryCase{"InitializeAgents",
                  [](PlxDocument& d, Node*) { d.InitializeAgents(); },
                  {"agents initial"}},
        EntryCase{"UpdateAgent", [](PlxDocument& d, Node* n) { d.UpdateAgent(n); }, {"agent a"}},
        EntryCase{"UpdateRule", [](PlxDocument& d, Node* n) { d.UpdateRule(n); }, {"rule a"}},
        EntryCase{"HypertextUpdateAgent",
                  [](PlxDocument& d, Node* n) { d.GetHypertext()->UpdateAgent(n); },
                  {"agent a"}},
        EntryCase{"HypertextUpdateRule",
                  [](PlxDocument& d, Node* n) { d.GetHypertext()->UpdateRule(n); },
                  {"rule a"}}),
    test::CaseName());

TEST_F(PlxDocumentQueueTest, TheSharedQueueIsOneNamedSerialQueueForEveryDocument) {
    auto first = NewDocument();
    auto second = NewDocument();
    EXPECT_EQ(PlxAgentQueue::SharedQueue()->Label(), "com.morlenby.plenthorn.agents");
    EXPECT_TRUE(PlxAgentQueue::SharedQueue()->IsSerial());
    for (auto const& document : {first, second}) {
        EXPECT_EQ(document->WorkQueue(), PlxAgentQueue::SharedQueue());
        EXPECT_EQ(document->AgentQueue()->Name(), "Agent Operations");
        EXPECT_EQ(document->EdictQueue()->Name(), "Edict Operations");
        // Each document has its own two operation queues, but they share one underlying serial
        // queue. The limit of one orders the work within an operation queue; the shared queue is
        // what orders it between agents and edicts and between documents.
        for (auto* queue : {document->AgentQueue(), document->EdictQueue()}) {
            EXPECT_EQ(queue->MaxConcurrent(), 1);
            EXPECT_EQ(queue->UnderlyingQueue(), PlxAgentQueue::SharedQueue());
        }
    }
    EXPECT_FALSE(first->IsRunnable()) << "no hypertext yet";
}

TEST_F(PlxDocumentQueueTest, TheWorkOfTwoDocumentsNeverRunsAtTheSameTime) {
    auto first = Running();
    auto second = Running();
    // Yielding during a step gives other threads a chance to run, so that an overlap would be more
    // likely to show in mostAtOnce.
    work->during = [] { std::this_thread::yield(); };
    for (int i = 0; i < 20; ++i)
        for (auto const& document : {first, second}) {
            document->UpdateAgents();
            document->UpdateRules();
            document->UpdateAgent(Child(*document, "b"));
        }
    Settle(*first);
    Settle(*second);
    std::vector<std::string> const what = work->What();
    auto const rules = std::count(what.begin(), what.end(), std::string("rules"));
    // 20 rounds for 2 documents, with one "agents" and one "agent b" step each: 20 * 2 * 2 = 80.
    // These are not merged, unlike the rule ticks.
    EXPECT_EQ(what.size() - rules, 80u);
    // A rule tick is not queued while the document's last one still waits.
    EXPECT_GE(rules, 2);
    // At most every tick runs, 20 * 2 = 40. At the other end, each document's first tick is always
    // queued, which gives the lower bound of 2.
    EXPECT_LE(rules, 40);
    EXPECT_EQ(work->mostAtOnce.load(), 1);
}

TEST_F(PlxDocumentQueueTest, ARuleOrErrorCheckIsNotQueuedWhileTheLastOneStillWaits) {
    auto document = Running();
    // With the queue held, the first rule update and the first check stay waiting, so the later
    // two rounds find them there and add nothing.
    document->SuspendAgents();
    for (int i = 0; i < 3; ++i) {
        document->UpdateRules();
        document->CheckErrors();
    }
    document->ResumeAgents();
    Settle(*document);
    EXPECT_EQ(work->What(), (std::vector<std::string>{"rules", "periodic scan"}));
    document->UpdateRules();
    Settle(*document);
    EXPECT_EQ(work->What(), (std::vector<std::string>{"rules", "periodic scan", "rules"}))
        << "once it has run, the next tick queues again";
}

TEST_F(PlxDocumentQueueTest, ManualUpdatesQueueNothingAndPostTheNoticeOnTheCallersThread) {
    auto document = Running();
    NodeSettings(document->GetHypertext()).AutomaticAgentUpdates(0);
    document->UpdateAgents();
    Settle(*document);
    // This must be an ASSERT, since the next line indexes the first step.
    ASSERT_EQ(work->What(), std::vector<std::string>{"manual"});
    EXPECT_TRUE(work->Steps()[0].onMainThread);
}

TEST_F(PlxDocumentQueueTest, ToggleAgentUpdatesTwiceLeavesEverythingAsItWas) {
    auto document = Running();
    NodeSettings settings(document->GetHypertext());
    // The starting value decides the expected order below: from automatic the steps are "disable",
    // "enable"; from manual they are "enable", "disable".
    signed char const before = settings.AutomaticAgentUpdates();
    document->ToggleAgentUpdates();
    EXPECT_NE(settings.AutomaticAgentUpdates(), before);
    document->ToggleAgentUpdates();
    EXPECT_EQ(settings.AutomaticAgentUpdates(), before);
    // There is no Settle before this, so the toggle has to record its step before it returns.
    EXPECT_EQ(work->What(), (std::vector<std::string>{before ? "disable" : "enable",
                                                      before ? "enable" : "disable"}));
}

// --- Suspension ---

TEST_F(PlxDocumentQueueTest, ADocumentReadButNeverShownRunsNoAgentWork) {
    auto document = Open(Make("Quiet.plx", test::DocumentText({"a"})));
    ASSERT_TRUE(document);
    // Asked for while the agent queue is still held by the read. The request is kept and shows up
    // after the window has loaded.
    document->UpdateRules();
    Settle(*document);
    EXPECT_EQ(work->What(), std::vector<std::string>{"startup scan"});
    EXPECT_TRUE(document->AgentQueue()->IsSuspended());
    EXPECT_FALSE(document->AgentsAreSuspended()) << "there are no dispatchers yet";
    EXPECT_FALSE(document->Dispatchers().HasDispatchers());

    document->AddWindowController(&NewWindow("w"));
    document->WindowDidLoad();
    Settle(*document);
    // "agents initial" comes before "rules" although the rule update was requested earlier: the
    // initial agent update goes ahead of work that was already waiting.
    EXPECT_EQ(work->What(), (std::vector<std::string>{"startup scan", "agents initial", "rules"}));
    EXPECT_TRUE(document->Dispatchers().HasDispatchers());
    EXPECT_FALSE(document->AgentsAreSuspended());
}

TEST_F(PlxDocumentQueueTest, SuspensionIsCountedSoASaveOrReadInsideADragCannotResumeEarly) {
    auto document = Running();
    document->SuspendAgents();  // a map drag begins
    std::string error;
    ASSERT_TRUE(document->SaveAs(Path("saved.plx"), PlxDocument::kDocumentType, &error)) << error;
    // A bare write bracket must balance itself too. If DidWrite released more than WillWrite took,
    // the drag's hold would be lost here.
    document->WillWrite();
    document->DidWrite();
    ASSERT_TRUE(document->Revert(&error)) << error;  // a read inside the drag, too
    work->Clear();
    document->UpdateAgents();
    Settle(*document);
    EXPECT_TRUE(work->What().empty()) << "the drag still holds the agents";
    EXPECT_TRUE(document->AgentsAreSuspended());
    document->ResumeAgents();  // the drag ends
    Settle(*document);
    // "agents initial" was queued by the revert and "agents" by the call after Clear. Both waited
    // for the drag's single resume, and they run in the order in which they were queued.
    EXPECT_EQ(work->What(), (std::vector<std::string>{"agents initial", "agents"}));
    EXPECT_EQ(document->SuspendCount(), 0);
}

TEST_F(PlxDocumentQueueTest, AResumeWithoutASuspendIsIgnored) {
    auto document = Running();
    // The count must stay at 0. If it dropped to -1, the suspend below would only bring it back to
    // 0 and the queue would keep running.
    document->ResumeAgents();
    EXPECT_EQ(document->SuspendCount(), 0);
    document->SuspendAgents();
    EXPECT_TRUE(document->AgentQueue()->IsSuspended());
}

TEST_F(PlxDocumentQueueTest, UpdateAgentsNowRunsWhileTheAgentOperationsAreSuspended) {
    test::RecordingActionLanguage language;
    auto document = Running();
    {
        std::lock_guard<Node::ModelLock> hold(document->GetHypertext()->Lock());
        Child(*document, "a")->Set("Edict", std::string("mark"));
    }
    document->SuspendAgents();
    document->UpdateAgentsNow();
    Settle(*document);
    // Compared before the resume, so the line can only come from UpdateAgentsNow and not from
    // released queue work.
    EXPECT_EQ(test::RecordingActionLanguage::Lines(), std::vector<std::string>{"mark@a"});
    document->ResumeAgents();
}

// --- Edicts ---

TEST_F(PlxDocumentQueueTest, EdictsRunOnTheEdictQueueAndNothingRunsWithoutEdicts) {
    test::RecordingActionLanguage language;
    auto document = Running();
    document->UpdateEdicts();
    Settle(*document);
    EXPECT_TRUE(test::RecordingActionLanguage::Lines().empty());
    // A pass that finds no edicts still records its time.
    EXPECT_FALSE(HypertextFacade(document->GetHypertext()).LastEdictUpdate().IsNever());

    {
        std::lock_guard<Node::ModelLock> hold(document->GetHypertext()->Lock());
        Child(*document, "b")->Set("Edict", std::string("tidy"));
    }
    document->UpdateEdicts();
    Settle(*document);
    EXPECT_EQ(test::RecordingActionLanguage::Lines(), std::vector<std::string>{"tidy@b"});
}

TEST_F(PlxDocumentQueueTest, AWaitingEdictNeverTouchesADeletedNoteOrAReplacedDocument) {
    test::RecordingActionLanguage language;
    auto document = Running({"a", "b", "c"});
    {
        std::lock_guard<Node::ModelLock> hold(document->GetHypertext()->Lock());
        Child(*document, "a")->Set("Edict", std::string("one"));
        Child(*document, "b")->Set("Edict", std::string("two"));
    }
    // Holding the queue keeps the edicts of "a" and "b" waiting while "a" is deleted, so the
    // deletion is certain to come before they run.
    document->EdictQueue()->SetSuspended(true);
    document->UpdateEdicts();
    {
        Hypertext* hypertext = document->GetHypertext();
        std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
        delete Child(*document, "a");
    }
    document->EdictQueue()->SetSuspended(false);
    Settle(*document);
    EXPECT_EQ(test::RecordingActionLanguage::Lines(), std::vector<std::string>{"two@b"});

    test::RecordingActionLanguage::Clear();
    document->EdictQueue()->SetSuspended(true);
    document->UpdateEdicts();
    std::string error;
    // The revert replaces the notes while the edict of "b" waits. That edict belongs to the old
    // notes and must be dropped, not run on the new "b".
    ASSERT_TRUE(document->Revert(&error)) << error;
    document->EdictQueue()->SetSuspended(false);
    Settle(*document);
    EXPECT_TRUE(test::RecordingActionLanguage::Lines().empty());
}

// --- Dispatchers on the movable clock ---

TEST_F(PlxDocumentQueueTest, TheDispatchersTickOnTheClockAndSkipWhileSuspended) {
    auto document = Running();
    // The timers re-arm when they have run: the clock moves in steps, as time would.
    auto tick = [&](int halfSeconds) {
        // One large advance would fire a timer once instead of repeatedly, so each half second is
        // settled before the next begins.
        for (int i = 0; i < halfSeconds; ++i) {
            clock.Advance(500ms);
            Settle(*document);
        }
    };
    tick(1);
    EXPECT_EQ(work->What(), std::vector<std::string>{"rules"});
    work->Clear();
    // Nine more half seconds bring the clock from 0.5 s to 5 s: nine more rule ticks and the first
    // periodic scan.
    tick(9);  // 5 s in all
    std::vector<std::string> steps = work->What();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "periodic scan"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "rules"), 9);
    work->Clear();
    tick(4);  // 7 s in all
    steps = work->What();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "agents"), 1);

    document->SuspendAgents();
    work->Clear();
    // Ten seconds is long enough for the rule, scan and agent timers to come due, so an empty list
    // means that their ticks were skipped.
    tick(20);
    EXPECT_TRUE(work->What().empty());
    EXPECT_TRUE(document->Dispatchers().HasDispatchers()) << "suspended timers keep ticking";
    document->ResumeAgents();
}

// --- Threads ---

// The entry points called from a worker thread while the main thread reads, saves, reverts and
// closes: run under ThreadSanitizer, this shows any race between them.
TEST_F(PlxDocumentQueueTest, EntryPointsFromAWorkerWhileTheMainThreadReadsSavesRevertsAndCloses) {
    auto document = Running({"a", "b", "c"});
    std::weak_ptr<PlxDocument> weak = document;
    // The worker holds only a weak pointer and locks it for one round, so it does not keep the
    // document alive between rounds.
    test::Background worker(1, [weak](int) {
        std::shared_ptr<PlxDocument> d = weak.lock();
        if (!d) return;
        d->UpdateRules();
        d->CheckErrors();
        // Suspend and resume are paired within a round, so the worker leaves the count as it found
        // it.
        d->SuspendAgents();
        d->UpdateAgentsNow();
        d->ResumeAgents();
        (void)d->WorkQueue();
        (void)d->AgentsAreSuspended();
        // The pointer is fetched but not followed, because a revert on the main thread may replace
        // the hypertext at that moment.
        if (Hypertext* hypertext = d->GetHypertext()) (void)hypertext;
    });
    std::string error;
    for (int i = 0; i < 5; ++i) {
        document->UpdateAgents();
        EXPECT_TRUE(document->SaveAs(Path("threads.plx"), PlxDocument::kDocumentType, &error))
            << error;
        EXPECT_TRUE(document->Revert(&error)) << error;
        platform::MainQueue::Get().RunUntilIdle();
    }
    for (DocumentWindow* window : document->WindowControllers()) {
        document->Closing(window);
        document->RemoveWindowController(window);
    }
    document->Closed();
    EXPECT_TRUE(document->IsClosing());
    // The worker is stopped only after Closed, so its entry points can also meet a document that
    // is closing or closed.
    worker.Stop(5);
    Settle(*document);
    EXPECT_FALSE(work->Steps().empty());
}

}  // namespace
}  // namespace plx
