/*
 * Checks the facade through which model code questions a document and moves work between the main
 * thread and the agents' work queue. The first part runs one table of neutral answers against
 * facades that have no valid document. The second part gives a hypertext to a document object and
 * tests the crossings: which thread runs a block, whether the caller waits, and what happens when
 * the wait runs out. Busy queues are made with a promise that holds the work queue, and timeouts
 * with a test clock moved by a second thread. The last part covers walks over the notes and plain
 * questions.
 */
#include "model/HypertextFacade.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "NoteFixture.h"
#include "document/Colors.h"
#include "document/PlxDocument.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NotANode.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchGroup.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using namespace std::chrono_literals;
using platform::DispatchQueue;
using platform::Log;
using platform::MainQueue;
using platform::TestClock;

// --- Neutral answers without a valid document ---

struct NeutralCase {
    // Becomes part of the test's name, and InvalidAnswers picks cases out by it, so a renamed case
    // must be renamed there too.
    std::string name;
    // Returns true when the facade answered neutrally. It takes the facade by plain reference
    // because some cases call setters.
    std::function<bool(HypertextFacade&)> neutral;
};

// Holds a function and not a facade, so each test builds its own and no case sees what another did
// to it.
struct FacadeMaker {
    std::string name;
    std::function<HypertextFacade()> make;
};

// Whether the crossing ran its block, and at once.
bool RanAtOnce(std::function<void(HypertextFacade&, HypertextFacade::Block)> const& crossing,
               HypertextFacade& facade) {
    // Read as soon as the crossing returns, so a block put off until later counts as not run.
    bool ran = false;
    crossing(facade, [&] { ran = true; });
    return ran;
}

// Each entry joins several related questions into one answer. The crossings fall into two kinds:
// the plain agent queue calls drop their block without a document, while the suspending and timed
// ones run it at once in the caller.
std::vector<NeutralCase> const kNeutralAnswers = {
    {"Invalid", [](HypertextFacade& f) { return !f.Valid() && f.Invalid(); }},
    {"RootIsNull", [](HypertextFacade& f) { return !f.Root() && !f.FirstNode(); }},
    {"MyNodeIsTheNullNote", [](HypertextFacade& f) { return f.MyNode() == NotANode::Get(); }},
    {"DocumentNameIsEmpty", [](HypertextFacade& f) { return f.DocumentName().empty(); }},
    {"TranslateColorIsBad",
     [](HypertextFacade& f) { return f.TranslateColor("red") == PColor::BadColor(); }},
    {"LastEdictUpdateIsNever", [](HypertextFacade& f) { return f.LastEdictUpdate().IsNever(); }},
    {"NoParts",
     [](HypertextFacade& f) {
         return !f.GetColorTable() && !f.GetConfiguration() && !f.GetPreferences() &&
                !f.GetMacros() && !f.GetColorful() && !f.GetLynx() && !f.CurrentContext();
     }},
    {"NoDocumentObject",
     [](HypertextFacade& f) { return !f.GetDocument() && !f.AgentQueue() && !f.IsClosing(); }},
    {"NoNotes",
     [](HypertextFacade& f) {
         return f.Nodes().empty() && f.CellCount() == 0 && f.LinkCount() == 0 && !f.GetAllNodes() &&
                f.NamesBeginningWith("").empty() && !f.First([](Node*) { return true; });
     }},
    {"CannotEdit", [](HypertextFacade& f) { return !f.CanEdit() && !f.CanExport(); }},
    {"NoPreferenceAnswers",
     [](HypertextFacade& f) {
         return !f.AutomaticAgentUpdates() && !f.HiddenTabBar() && f.LinkLabelSize() == 0;
     }},
    {"OnAgentQueueRunsNothing",
     [](HypertextFacade& f) {
         return !RanAtOnce([](HypertextFacade& g, auto b) { g.OnAgentQueue(b); }, f);
     }},
    {"OnAgentQueueSyncRunsNothing",
     [](HypertextFacade& f) {
         return !RanAtOnce([](HypertextFacade& g, auto b) { g.OnAgentQueueSync(b); }, f);
     }},
    {"WithAgentsSuspendedRunsAtOnce",
     [](HypertextFacade& f) {
         // Both forms must still run the block: with no queue to suspend, the caller's work can go
         // ahead.
         return RanAtOnce([](HypertextFacade& g, auto b) { g.WithAgentsSuspended(b); }, f) &&
                RanAtOnce([](HypertextFacade& g, auto b) { g.WithAgentsSuspendedNoTimeout(b); }, f);
     }},
    {"OnAgentQueueWithTimeoutRunsAtOnce",
     [](HypertextFacade& f) {
         return RanAtOnce([](HypertextFacade& g, auto b) { g.OnAgentQueueWithTimeout(1, b); }, f);
     }},
    {"ChangesAreIgnored",
     [](HypertextFacade& f) {
         // Sets first and asks afterwards, so the final answers show that nothing was stored. The
         // null note passed to DoNode has to be harmless as well.
         f.SetColorIsHidden("red", 1);
         f.SetHiddenTabBar(1);
         f.DoNode(nullptr);
         f.DocumentHasChanged();
         return !f.ColorIsHidden("red") && !f.HiddenTabBar();
     }},
};

// The two ways to have no document: none was given, or the note given is the null note.
std::vector<FacadeMaker> const kInvalidFacades = {
    {"NullDocument", [] { return HypertextFacade(static_cast<Hypertext const*>(nullptr)); }},
    {"NullNote", [] { return HypertextFacade(static_cast<Node const*>(NotANode::Get())); }},
};

// The null document is a document: what asks only for one (its root, its notes, its preferences)
// reaches it; what asks for a valid one answers neutrally.
std::vector<NeutralCase> InvalidAnswers() {
    // Leaves out the five cases that the null document answers for itself, which leaves 11 of the
    // 16.
    std::vector<NeutralCase> answers;
    for (NeutralCase const& c : kNeutralAnswers)
        if (c.name != "RootIsNull" && c.name != "DocumentNameIsEmpty" && c.name != "NoParts" &&
            c.name != "NoNotes" && c.name != "NoPreferenceAnswers")
            answers.push_back(c);
    return answers;
}

std::vector<FacadeMaker> const kNullDocumentFacades = {
    {"NoHypertext", [] { return HypertextFacade(HypertextFacade::NoHypertext()); }},
};

// The parameter pairs a maker with a case, so a failure names both the kind of facade and the
// question.
class HypertextFacadeNeutralTest
    : public ::testing::TestWithParam<std::tuple<FacadeMaker, NeutralCase>> {};

TEST_P(HypertextFacadeNeutralTest, AnswersNeutrally) {
    HypertextFacade facade = std::get<0>(GetParam()).make();
    EXPECT_TRUE(std::get<1>(GetParam()).neutral(facade));
}

INSTANTIATE_TEST_SUITE_P(Cases, HypertextFacadeNeutralTest,
                         ::testing::Combine(::testing::ValuesIn(kInvalidFacades),
                                            ::testing::ValuesIn(kNeutralAnswers)),
                         [](auto const& info) {
                             // Gives names such as NullNote_RootIsNull. Both parts are plain
                             // words, as test names may hold only letters, digits and underscores.
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

// A second set for the same test needs a prefix of its own, here NullDocument, to keep its names
// apart from the first.
INSTANTIATE_TEST_SUITE_P(NullDocument, HypertextFacadeNeutralTest,
                         ::testing::Combine(::testing::ValuesIn(kNullDocumentFacades),
                                            ::testing::ValuesIn(InvalidAnswers())),
                         [](auto const& info) {
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

// --- A document with its document object ---

class HypertextFacadeTest : public test::NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        // Taken before the next line moves doc away. From then on the document object owns the
        // hypertext and this is only a plain pointer to it.
        hypertext = doc.get();
        object = PlxDocument::Create(std::move(doc));
        work = HypertextFacade(hypertext).AgentQueue();
        // Without the queue the tests below would follow a null pointer, so setup stops here.
        ASSERT_TRUE(work);
    }

    void TearDown() override {
        // Agent work first, then the document object; the hypertext goes 0.1 s later on the
        // main queue.
        work->Sync([] {});
        object.reset();
        TestClock clock;
        // One second is well past the 0.1 s delay, so the main queue finds the removal due without
        // a real wait.
        clock.Advance(1s);
        MainQueue::Get().RunUntilIdle();
    }

    // Keeps the shared work queue busy until the returned promise is set.
    std::promise<void> BlockWorkQueue() {
        std::promise<void> gate;
        // The future is shared because the block captures it by copy, and a plain future can only
        // be moved. The block waits but does not fetch a value, so a promise destroyed unset also
        // lets the queue go on.
        std::shared_future<void> open = gate.get_future().share();
        work->Async([open] { open.wait(); });
        return gate;
    }

    // Moves the clock on once a thread waits on it (this test's thread, typically).
    static std::thread AdvanceWhenWaiting(TestClock& clock, platform::Clock::Interval by) {
        // The thread keeps a reference to the clock, so the caller must join it before the clock
        // goes out of scope.
        return std::thread([&clock, by] {
            // Waiting for a sleeper first matters: if the clock moved before the other thread had
            // set its deadline, that deadline would lie beyond the new time and the wait would not
            // end.
            clock.WaitForSleepers(1);
            clock.Advance(by);
        });
    }

    Hypertext* hypertext = nullptr;
    std::shared_ptr<PlxDocument> object;
    // Kept apart from the document object, because a closed document no longer hands out its queue
    // and TearDown still needs it.
    std::shared_ptr<DispatchQueue> work;
};

TEST_F(HypertextFacadeTest, TheDocumentObjectHandsOutTheSharedWorkQueueUntilItCloses) {
    HypertextFacade facade(hypertext);
    EXPECT_TRUE(facade.Valid());
    EXPECT_EQ(facade.GetDocument(), object);
    EXPECT_EQ(work, PlxDocument::SharedWorkQueue());
    EXPECT_EQ(work->Label(), "com.morlenby.plenthorn.agents");
    EXPECT_EQ(object->AgentQueue()->Name(), "Agent Operations");
    EXPECT_EQ(object->AgentQueue()->MaxConcurrent(), 1);
    // The operation queue puts its operations on the shared work queue. That is why holding the
    // work queue also holds up blocks sent through the operation queue.
    EXPECT_EQ(object->AgentQueue()->UnderlyingQueue(), work);
    EXPECT_FALSE(facade.IsClosing());
    object->Closed();
    EXPECT_TRUE(facade.IsClosing());
    // After closing, the facade still knows the document but gets no queue, so no new agent work
    // can be sent through it.
    EXPECT_FALSE(facade.AgentQueue());
    bool ran = false;
    facade.OnAgentQueueWithTimeout(1, [&] { ran = true; });  // no queue: at once
    EXPECT_TRUE(ran);
}

TEST_F(HypertextFacadeTest, OnAgentQueueRunsOnTheWorkQueueWithoutWaiting) {
    // With the queue held, the block cannot have started when the call returns, which makes the
    // first check certain and not a matter of timing.
    std::promise<void> gate = BlockWorkQueue();
    std::atomic<bool> onWorkQueue{false};
    std::atomic<bool> ran{false};
    HypertextFacade(hypertext).OnAgentQueue([&] {
        onWorkQueue = PlxDocument::SharedWorkQueue()->IsCurrent();
        ran = true;
    });
    EXPECT_FALSE(ran.load());  // returned at once although the queue is busy
    gate.set_value();
    // Waits on the operation queue, through which the block was sent. The locals captured by
    // reference must live until it has run.
    object->AgentQueue()->WaitUntilAllFinished();
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(onWorkQueue.load());
}

TEST_F(HypertextFacadeTest, OnAgentQueueSyncRunsOnTheWorkQueueAndWaits) {
    // A plain bool is enough: the call returns only after the block has run, so the two threads do
    // not touch it at once.
    bool onWorkQueue = false;
    HypertextFacade(hypertext).OnAgentQueueSync([&] { onWorkQueue = work->IsCurrent(); });
    EXPECT_TRUE(onWorkQueue);
}

TEST_F(HypertextFacadeTest, OnAgentQueueSyncTimesOutAndRunsTheBlockOnceElsewhere) {
    TestClock clock;
    Log::Capture log;
    std::promise<void> gate = BlockWorkQueue();
    // The clock moves 1001 ms, just over a second, which is enough to end the wait while the work
    // queue is still held.
    std::thread mover = AdvanceWhenWaiting(clock, 1001ms);
    std::atomic<int> runs{0};
    // Starts as true so that false afterwards can only have been written by the block.
    bool onWorkQueue = true;
    HypertextFacade(hypertext).OnAgentQueueSync([&] {
        ++runs;
        onWorkQueue = work->IsCurrent();
    });
    mover.join();
    // The block must run for the caller even after the timeout, but once only: whichever copy
    // comes first takes the run.
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(onWorkQueue);
    EXPECT_TRUE(log.Contains("OnAgentQueueSync timed out"));

    // The copy left waiting on the work queue does nothing when its turn comes.
    gate.set_value();
    // An empty block sent after the abandoned copy returns only when that copy has had its turn,
    // so the count can then be trusted.
    work->Sync([] {});
    EXPECT_EQ(runs.load(), 1);
}

TEST_F(HypertextFacadeTest, OnAgentQueueSyncOnTheWorkQueueRunsInPlace) {
    Log::Capture log;
    bool ran = false;
    // The caller is already on the work queue. Waiting there for another block on the same queue
    // would hold up the very block it waits for, so the block runs directly.
    work->Sync([&] { HypertextFacade(hypertext).OnAgentQueueSync([&] { ran = true; }); });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(log.Contains("timed out"));
}

TEST_F(HypertextFacadeTest, OnAgentQueueSyncWithTheModelLockHeldRunsInPlace) {
    // An event handler holds the lock; the block takes it too, as every unit of work does.
    Log::Capture log;
    bool ran = false;
    bool onWorkQueue = true;
    {
        std::lock_guard<Node::ModelLock> handling(hypertext->Lock());
        HypertextFacade(hypertext).OnAgentQueueSync([&] {
            // The same thread takes the lock a second time, so this works only while the lock is
            // recursive. On the work queue the block would wait for the lock held here, while this
            // thread waited for the block.
            std::lock_guard<Node::ModelLock> unit(hypertext->Lock());
            ran = true;
            onWorkQueue = work->IsCurrent();
        });
    }
    EXPECT_TRUE(ran);
    EXPECT_FALSE(onWorkQueue);
    EXPECT_FALSE(log.Contains("timed out"));
}

TEST_F(HypertextFacadeTest, AWorkerTheMainThreadWaitsForDoesNotWaitForTheMainThread) {
    Log::Capture log;
    bool answer = false;
    bool ranOnWorker = false;
    HypertextFacade facade(hypertext);
    facade.OnAgentQueueSync([&] {
        // The main thread is waiting for this worker, so a block sent to the main queue could not
        // start. The worker runs it itself and reports success.
        answer = facade.OnMainQueueWithTimeout(5, [&] { ranOnWorker = work->IsCurrent(); });
    });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(ranOnWorker);
    EXPECT_FALSE(log.Contains("timed out"));
}

TEST_F(HypertextFacadeTest, OnMainQueueWithTimeoutOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    // A limit of 0 does not matter on the main thread, as nothing is waited for.
    EXPECT_TRUE(HypertextFacade(hypertext).OnMainQueueWithTimeout(0, [&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST_F(HypertextFacadeTest, OnMainQueueWithTimeoutOffTheMainThreadWaitsForTheMainQueue) {
    // Holds three states: -1 for no answer yet, then 0 or 1 for the returned false or true.
    std::atomic<int> answer{-1};
    std::atomic<bool> ranOnMain{false};
    HypertextFacade facade(hypertext);
    work->Async([&] {
        answer = facade.OnMainQueueWithTimeout(5, [&] { ranOnMain = platform::IsMainThread(); });
    });
    // Runs the main queue on this thread until the worker has its answer. Merely waiting would
    // keep the block from running and let the worker time out.
    EXPECT_TRUE(MainQueue::Get().RunUntil([&] { return answer.load() != -1; }, 10s));
    EXPECT_EQ(answer.load(), 1);
    EXPECT_TRUE(ranOnMain.load());
}

TEST_F(HypertextFacadeTest, OnMainQueueWithTimeoutGivesUpWhenTheMainThreadIsBusy) {
    TestClock clock;
    Log::Capture log;
    std::atomic<int> answer{-1};
    std::atomic<bool> ran{false};
    HypertextFacade facade(hypertext);
    // Lets the test wait for the worker without running the main queue, which would let the block
    // through too early.
    platform::DispatchGroup done;
    work->Async(done, [&] { answer = facade.OnMainQueueWithTimeout(0.5, [&] { ran = true; }); });
    clock.WaitForSleepers(1);  // the main thread is busy here: it never drains
    // 600 ms is past the limit of 0.5 s, so the worker gives up and answers false.
    clock.Advance(600ms);
    done.Wait();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(log.Contains("OnMainQueueWithTimeout timed out"));
    MainQueue::Get().RunUntilIdle();  // the block still runs later
    EXPECT_TRUE(ran.load());
}

TEST_F(HypertextFacadeTest, OnAgentQueueWithTimeoutLogsWhenTheWorkQueueIsBusy) {
    TestClock clock;
    Log::Capture log;
    std::promise<void> gate = BlockWorkQueue();
    // Three seconds is past the two given to the call, so the wait ends while the queue is still
    // held.
    std::thread mover = AdvanceWhenWaiting(clock, 3s);
    std::atomic<bool> ran{false};
    HypertextFacade(hypertext).OnAgentQueueWithTimeout(2, [&] { ran = true; });
    mover.join();
    // Unlike OnAgentQueueSync, a timeout here does not run the block elsewhere: it keeps its place
    // in the queue.
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(log.Contains("OnAgentQueueWithTimeout timed out"));
    gate.set_value();
    work->Sync([] {});
    EXPECT_TRUE(ran.load());  // it still runs, later
}

TEST_F(HypertextFacadeTest, WithAgentsSuspendedDrainsThenSuspends) {
    std::atomic<bool> earlier{false};
    std::atomic<bool> later{false};
    // Queued before the suspension, so draining must finish it before the block starts.
    work->Async([&] { earlier = true; });
    bool suspendedInside = false;
    bool earlierInside = false;
    HypertextFacade(hypertext).WithAgentsSuspended([&] {
        earlierInside = earlier.load();
        suspendedInside = work->IsSuspended();
        // Queued while the queue is suspended, so it has to wait. The check after the closing Sync
        // shows that the queue was resumed and the work was not lost.
        work->Async([&] { later = true; });
    });
    EXPECT_TRUE(earlierInside);
    EXPECT_TRUE(suspendedInside);
    EXPECT_FALSE(work->IsSuspended());
    work->Sync([] {});
    EXPECT_TRUE(later.load());
}

TEST_F(HypertextFacadeTest, WithAgentsSuspendedStopsDrainingAfterTwoSeconds) {
    TestClock clock;
    Log::Capture log;
    std::promise<void> gate = BlockWorkQueue();
    // The queue is held, so draining cannot finish. Moving the clock 2001 ms passes the two-second
    // limit, and the block then runs with the queue suspended although earlier work is unfinished.
    std::thread mover = AdvanceWhenWaiting(clock, 2001ms);
    bool suspendedInside = false;
    HypertextFacade(hypertext).WithAgentsSuspended([&] { suspendedInside = work->IsSuspended(); });
    mover.join();
    EXPECT_TRUE(suspendedInside);
    EXPECT_TRUE(log.Contains("OnAgentQueueWithTimeout timed out"));
    // Must happen before the test ends: TearDown sends an empty block to this queue and waits for
    // it.
    gate.set_value();
}

TEST_F(HypertextFacadeTest, WithAgentsSuspendedNoTimeoutDoesNotDrain) {
    // The gate stays shut throughout the call and no clock is moved, so an attempt to drain would
    // show up as a wait.
    std::promise<void> gate = BlockWorkQueue();
    bool suspendedInside = false;
    HypertextFacade(hypertext).WithAgentsSuspendedNoTimeout(
        [&] { suspendedInside = work->IsSuspended(); });
    EXPECT_TRUE(suspendedInside);
    EXPECT_FALSE(work->IsSuspended());
    gate.set_value();
}

// --- Walks and questions ---

TEST_F(HypertextFacadeTest, WalksFollowTheOutline) {
    Node* a = Make("a", root);
    Node* a1 = Make("a1", a);
    Node* b = Make("b", root);
    HypertextFacade facade(hypertext);
    // A note comes before its children and the children before the next brother: root, a, a1, b.
    EXPECT_EQ(facade.Nodes(), (NodeVector{root, a, a1, b}));
    // Leaving out a does not leave out its child, since the test is applied to each note by
    // itself.
    EXPECT_EQ(facade.Collect([&](Node* n) { return n != a; }), (NodeVector{root, a1, b}));
    EXPECT_EQ(facade.CollectConst([](Node const* n) { return n->Name().size() == 2; }),
              (NodeVector{a1}));
    // The names with one character are a and b, which gives 2.
    EXPECT_EQ(facade.Count([](Node* n) { return n->Name().size() == 1; }), 2);
    EXPECT_EQ(facade.First([](Node* n) { return n->Name() == "b"; }), b);
    EXPECT_EQ(facade.First([](Node*) { return false; }), nullptr);
    int visited = 0;
    facade.ApplyConst([&](Node const*) { ++visited; });
    EXPECT_EQ(visited, 4);
}

TEST_F(HypertextFacadeTest, ApplyStopsOnceTheDocumentBeginsToClose) {
    Make("a", root);
    Make("b", root);
    HypertextFacade facade(hypertext);
    std::vector<Node*> visited;
    facade.Apply([&](Node* n) {
        visited.push_back(n);
        // Closes the document during the first visit. The walk must notice before the second of
        // the three notes.
        object->Closed();
    });
    EXPECT_EQ(visited.size(), 1u);
    EXPECT_EQ(facade.Count([](Node*) { return true; }), 3);  // Count does not stop
}

TEST_F(HypertextFacadeTest, NamesContainingTextIgnoreCaseAndLeaveOutRootAndAliases) {
    // The root's name also contains the text looked for, so its absence from the result shows that
    // the root is skipped.
    root->SetName("Notes of the root");
    Make("NOTES", root);
    Node* note = Make("Note", root);
    Make("quote", root);
    Make("other", note);
    Make("abc", root);
    Make("note", root);
    // The text may stand anywhere in a name, as in quote, and case is ignored both in matching and
    // in sorting, so note comes before NOTES. The name other does not match, as it has an h
    // between t and e.
    EXPECT_EQ(HypertextFacade(hypertext).NamesBeginningWith("ote"),
              (std::vector<std::string>{"Note", "note", "NOTES", "quote"}));
}

TEST_F(HypertextFacadeTest, DocumentQuestionsReachTheDocument) {
    hypertext->GetColorTable()->Add("sea", PColor::FromRGB(0, 0, 255), false);
    root->SetName("My document");
    HypertextFacade facade(hypertext);
    EXPECT_EQ(facade.DocumentName(), "My document");
    EXPECT_EQ(facade.TranslateColor("sea"), PColor::FromRGB(0, 0, 255));
    EXPECT_FALSE(facade.ColorIsHidden("sea"));
    facade.SetColorIsHidden("sea", 1);
    EXPECT_TRUE(facade.ColorIsHidden("sea"));
    // The hypertext plays both roles itself, so the facade returns the same object for each.
    EXPECT_EQ(facade.GetColorful(), hypertext);
    EXPECT_EQ(facade.AsLinkHolder(), hypertext);
    EXPECT_EQ(facade.CellCount(), 1);
    EXPECT_TRUE(facade.IsMainQueue());
    EXPECT_FALSE(facade.LastEdictUpdate().IsNever());

    // The changes above were changes of the notes: they counted already.
    object->UpdateChangeCount(platform::ChangeKind::Cleared);
    EXPECT_EQ(object->ChangeCount(), 0);
    facade.DocumentHasChanged();
    EXPECT_EQ(object->ChangeCount(), 1);
    // Run through Sync, so the call is over before the count is read on the main thread.
    work->Sync([&] { facade.DocumentHasChanged(); });  // off the main thread: nothing
    EXPECT_EQ(object->ChangeCount(), 1);
}

}  // namespace
}  // namespace plx
