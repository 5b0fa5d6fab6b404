/*
 * Pins down how OperationQueue starts, orders, holds, cancels and waits for operations, often with
 * a limit of one so that the queue and not timing decides the outcome. Where a test needs an
 * operation in progress, the operation signals that it has begun and then blocks on a Gate. Where
 * a test needs several waiting together, it suspends the queue, fills it and resumes it. Blocks
 * write to the test's locals by reference, so a wait comes before the results are read and before
 * those locals go away.
 */
#include "platform/core/OperationQueue.h"

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace plx::platform {
namespace {

using namespace std::chrono_literals;

// A door the test opens once; operations wait at it.
class Gate {
public:
    // A shared_future may be waited on by several threads and again after opening; once the gate
    // is open this returns at once.
    void Wait() const { open_.wait(); }
    // Call this once per gate: a second set_value on the same promise throws std::future_error.
    void Open() { promise_.set_value(); }

private:
    std::promise<void> promise_;
    // Initialised from promise_, so it must stay declared after it; members are built in
    // declaration order.
    std::shared_future<void> open_ = promise_.get_future().share();
};

TEST(OperationQueueTest, OneAtATimeRunsOperationsInOrder) {
    OperationQueue queue("one at a time");
    queue.SetMaxConcurrent(1);
    std::vector<int> order;  // one operation at a time: each sees the earlier ones' writes
    // The index is captured by value because the block may run after the loop has moved on, while
    // order is shared by reference.
    for (int i = 0; i < 100; ++i) queue.AddBlock([&, i] { order.push_back(i); });
    queue.WaitUntilAllFinished();
    // An ASSERT, because the loop below indexes order up to 99 and a shorter vector would be read
    // past its end.
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(queue.OperationCount(), 0u);
}

// One row of the table below: how many operations may run at once, and how many are added.
struct ConcurrencyCase {
    int limit;
    int operations;
    // GoogleTest uses this operator to print the parameter, so a failure names the limit and the
    // count instead of the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, ConcurrencyCase const& c) {
        return out << "limit " << c.limit << ", " << c.operations << " operations";
    }
};

class OperationQueueConcurrencyTest : public ::testing::TestWithParam<ConcurrencyCase> {};

// Proves both directions: peak equals the limit only if the queue lets that many in together, and
// it would exceed the limit if one more were let in.
TEST_P(OperationQueueConcurrencyTest, RunsUpToTheLimitAtOnceAndNoMore) {
    auto [limit, operations] = GetParam();
    OperationQueue queue("limited");
    queue.SetMaxConcurrent(limit);
    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by mutex while operations run; the test thread reads them without it after
    // WaitUntilAllFinished, when no operation is left to write.
    int inside = 0, peak = 0, finished = 0;
    // Each operation waits until the limit is reached (or all that can run are in), so the peak
    // is really the limit and not an accident of timing.
    int expectedPeak = std::min(limit, operations);
    for (int i = 0; i < operations; ++i) {
        queue.AddBlock([&] {
            std::unique_lock<std::mutex> lock(mutex);
            ++inside;
            peak = std::max(peak, inside);
            changed.notify_all();
            // Waiting releases the mutex, which lets the next operation in. With limit 2 and 7
            // operations, the first waits at peak 1, the second raises it to 2 and wakes the
            // first, and the other five find the peak already reached and pass straight through.
            // The test is on peak, which never falls, and not on inside, which drops as operations
            // leave.
            changed.wait(lock, [&] { return peak >= expectedPeak; });
            --inside;
            ++finished;
        });
    }
    queue.WaitUntilAllFinished();
    EXPECT_EQ(peak, expectedPeak);
    EXPECT_EQ(finished, operations);
}

// The last case has fewer operations than the limit, so its expected peak is 3 and not 5; waiting
// for 5 would never end.
INSTANTIATE_TEST_SUITE_P(Limits, OperationQueueConcurrencyTest,
                         ::testing::Values(ConcurrencyCase{1, 5}, ConcurrencyCase{2, 7},
                                           ConcurrencyCase{5, 12}, ConcurrencyCase{5, 3}));

// Goes through the reasons for refusing one after another: an operation running, the queue
// suspended, and an underlying queue set. A refused block must be neither run nor used up.
TEST(OperationQueueTest, RunInPlaceIfIdleRunsOnTheCallerOnlyWhenNothingWaitsOrRuns) {
    OperationQueue queue("in place");
    queue.SetMaxConcurrent(1);
    std::thread::id where;
    std::function<void()> block = [&] { where = std::this_thread::get_id(); };
    ASSERT_TRUE(queue.RunInPlaceIfIdle(block));
    // The block ran on this thread and before the call returned, since where is already set
    // without any wait.
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(queue.OperationCount(), 0u);

    // One running: the block is left to the caller, unrun.
    Gate gate;
    std::latch started(1);
    queue.AddBlock([&] {
        started.count_down();
        gate.Wait();
    });
    // Without this wait the operation might not have begun, and the refusal below would not show
    // what a running operation does.
    started.wait();
    bool ran = false;
    std::function<void()> second = [&] { ran = true; };
    EXPECT_FALSE(queue.RunInPlaceIfIdle(second));
    EXPECT_FALSE(ran);
    // The function object still holds its target after the refusal, so the caller can hand the
    // same block on; the checks below do reuse it.
    ASSERT_TRUE(second);
    gate.Open();
    queue.WaitUntilAllFinished();

    queue.SetSuspended(true);
    EXPECT_FALSE(queue.RunInPlaceIfIdle(second));
    queue.SetSuspended(false);
    // The queue is idle and no longer suspended here, so the underlying queue is the one thing
    // left that can cause the refusal.
    queue.SetUnderlyingQueue(DispatchQueue::CreateSerial("under"));
    EXPECT_FALSE(queue.RunInPlaceIfIdle(second));
    EXPECT_FALSE(ran);
}

// A block run in place takes up the single slot like a queued operation: it is counted, holds back
// what is added meanwhile, and makes a nested in-place call fail.
TEST(OperationQueueTest, ABlockRunInPlaceCountsAsRunning) {
    OperationQueue queue("in place, busy");
    queue.SetMaxConcurrent(1);
    std::atomic<bool> added{false};
    auto block = [&] {
        EXPECT_EQ(queue.OperationCount(), 1u);
        queue.AddBlock([&] { added = true; });
        // The queue is full while the block runs: what was added waits for it.
        EXPECT_EQ(queue.OperationCount(), 2u);
        EXPECT_FALSE(added);
        bool nested = false;
        EXPECT_FALSE(queue.RunInPlaceIfIdle([&] { nested = true; }));
        EXPECT_FALSE(nested);
    };
    ASSERT_TRUE(queue.RunInPlaceIfIdle(block));
    // The block added from inside may still be pending when RunInPlaceIfIdle returns, and it
    // writes to added.
    queue.WaitUntilAllFinished();
    EXPECT_TRUE(added);
    EXPECT_EQ(queue.OperationCount(), 0u);
}

TEST(OperationQueueTest, HigherPriorityStartsFirstEqualOnesInOrder) {
    OperationQueue queue("priorities");
    queue.SetMaxConcurrent(1);
    // Suspending first makes all six operations wait together, so the first choice is made among
    // all of them. On a live queue the low one could start before the others were added.
    queue.SetSuspended(true);
    std::vector<std::string> order;
    queue.AddBlock([&] { order.push_back("low"); }, OperationPriority::Low);
    queue.AddBlock([&] { order.push_back("normal 1"); });
    queue.AddBlock([&] { order.push_back("very high"); }, OperationPriority::VeryHigh);
    queue.AddBlock([&] { order.push_back("normal 2"); });
    queue.AddBlock([&] { order.push_back("very low"); }, OperationPriority::VeryLow);
    queue.AddBlock([&] { order.push_back("high"); }, OperationPriority::High);
    queue.SetSuspended(false);
    queue.WaitUntilAllFinished();
    // Both normal operations keep the order they were added in, although a higher one was added
    // between them.
    EXPECT_EQ(order, (std::vector<std::string>{"very high", "high", "normal 1", "normal 2", "low",
                                               "very low"}));
}

TEST(OperationQueueTest, SuspensionHoldsWaitingOperationsButNotTheRunningOne) {
    OperationQueue queue("suspend");
    queue.SetMaxConcurrent(1);
    Gate gate;
    std::promise<void> started;
    std::atomic<int> ran{0};
    auto first = queue.AddBlock([&] {
        started.set_value();
        gate.Wait();
        ran.fetch_add(1);
    });
    // The first operation must be running before the queue is suspended; otherwise suspension
    // would hold it back too and the wait on it below would not return.
    started.get_future().wait();
    queue.SetSuspended(true);
    queue.SetSuspended(true);  // a flag, not a count
    auto waiting = queue.AddBlock([&] { ran.fetch_add(1); });
    gate.Open();
    first->WaitUntilFinished();  // the running one finishes; the waiting one stays
    EXPECT_EQ(ran.load(), 1);
    EXPECT_FALSE(waiting->IsFinished());
    // One resume undoes the two suspensions above, which is what makes the second operation run.
    queue.SetSuspended(false);
    waiting->WaitUntilFinished();
    EXPECT_EQ(ran.load(), 2);
}

// Cancelling treats the two states differently: waiting operations finish at once without running,
// while a running one is only marked and has to look at its own flag.
TEST(OperationQueueTest, CancelAllDropsWaitingOperationsAndTellsRunningOnes) {
    OperationQueue queue("cancel");
    queue.SetMaxConcurrent(1);
    Gate gate;
    std::promise<void> started;
    std::atomic<bool> sawCancel{false};
    // This form of Make passes the operation to its own body, which is how the body can ask
    // whether it was cancelled.
    auto running = Operation::Make([&](Operation& self) {
        started.set_value();
        gate.Wait();
        sawCancel = self.IsCancelled();
    });
    queue.Add(running);
    started.get_future().wait();
    std::atomic<int> ran{0};
    auto waiting1 = queue.AddBlock([&] { ran.fetch_add(1); });
    auto waiting2 = queue.AddBlock([&] { ran.fetch_add(1); });
    queue.CancelAll();
    EXPECT_TRUE(waiting1->IsCancelled());
    EXPECT_TRUE(waiting1->IsFinished());  // dropped at once
    EXPECT_TRUE(running->IsCancelled());
    // Still held at the gate, so cancelling has not ended it; the gate opens after the cancel, and
    // the body is then certain to see the flag.
    EXPECT_FALSE(running->IsFinished());
    gate.Open();
    queue.WaitUntilAllFinished();
    EXPECT_TRUE(sawCancel.load());
    EXPECT_EQ(ran.load(), 0);
    EXPECT_TRUE(waiting2->IsFinished());
}

TEST(OperationQueueTest, CancelAllOnASuspendedQueueLetsWaitersGo) {
    // How a closing document empties its change queue: suspend, cancel, wait.
    OperationQueue queue("closing");
    queue.SetMaxConcurrent(1);
    queue.SetSuspended(true);
    int ran = 0;
    auto waiting = queue.AddBlock([&] { ++ran; });
    // The waiter may reach its wait before or after CancelAll. Both orders must let it go, since
    // the operation is finished either way and the queue is never resumed.
    std::thread waiter([&] { waiting->WaitUntilFinished(); });
    queue.CancelAll();
    waiter.join();
    queue.WaitUntilAllFinished();
    EXPECT_EQ(ran, 0);
}

TEST(OperationQueueTest, CancellingOneWaitingOperationDropsOnlyIt) {
    OperationQueue queue("cancel one");
    queue.SetMaxConcurrent(1);
    queue.SetSuspended(true);
    std::vector<int> order;
    queue.AddBlock([&] { order.push_back(1); });
    auto second = queue.AddBlock([&] { order.push_back(2); });
    queue.AddBlock([&] { order.push_back(3); });
    second->Cancel();
    EXPECT_TRUE(second->IsFinished());
    // A cancelled operation leaves the count immediately, even while the queue is suspended: three
    // were added and two remain.
    EXPECT_EQ(queue.OperationCount(), 2u);
    queue.SetSuspended(false);
    queue.WaitUntilAllFinished();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(OperationQueueTest, OperationCancelledBeforeBeingAddedNeverRuns) {
    OperationQueue queue("cancelled early");
    bool ran = false;
    auto operation = Operation::Make([&] { ran = true; });
    operation->Cancel();
    // Adding an already cancelled operation must still bring it to finished, so that anyone
    // waiting on it or on the queue is released.
    queue.Add(operation);
    queue.WaitUntilAllFinished();
    EXPECT_TRUE(operation->IsFinished());
    EXPECT_FALSE(ran);
}

TEST(OperationQueueTest, AddingAnOperationTwiceIsLoggedAndIgnored) {
    Log::Capture log;
    OperationQueue queue("twice");
    // Held back so that the operation is still in the queue at the second Add and the count of 1
    // is stable.
    queue.SetSuspended(true);
    auto operation = Operation::Make([] {});
    queue.Add(operation);
    queue.Add(operation);
    EXPECT_EQ(queue.OperationCount(), 1u);
    EXPECT_TRUE(log.Contains("added twice"));
    queue.SetSuspended(false);
    queue.WaitUntilAllFinished();
}

// Each queue allows one operation at a time, so the two together could still run two. Sharing one
// serial queue beneath them is what rules that out.
TEST(OperationQueueTest, QueuesSharingASerialUnderlyingQueueNeverOverlap) {
    auto serial = DispatchQueue::CreateSerial("test.shared-work");
    OperationQueue agents("agents"), edicts("edicts");
    for (OperationQueue* queue : {&agents, &edicts}) {
        queue->SetMaxConcurrent(1);
        queue->SetUnderlyingQueue(serial);
    }
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    auto work = [&] {
        // fetch_add answers the value before adding, so anything but 0 means another operation was
        // inside at that moment.
        if (inside.fetch_add(1) != 0) overlapped = true;
        // Gives other threads a chance to run while inside is raised, which makes an overlap more
        // likely to show.
        std::this_thread::yield();
        inside.fetch_sub(1);
        EXPECT_TRUE(serial->IsCurrent());
    };
    for (int i = 0; i < 50; ++i) {
        agents.AddBlock(work);
        edicts.AddBlock(work, OperationPriority::Low);
    }
    agents.WaitUntilAllFinished();
    edicts.WaitUntilAllFinished();
    EXPECT_FALSE(overlapped.load());
}

TEST(OperationQueueTest, MainQueueAsUnderlyingQueueRunsOperationsOnTheMainThread) {
    OperationQueue queue("sorting");
    queue.SetMaxConcurrent(1);
    queue.SetUnderlyingQueue(DispatchQueue::Main());
    std::vector<bool> onMain;
    queue.AddBlock([&] { onMain.push_back(IsMainThread()); });
    queue.AddBlock([&] { onMain.push_back(IsMainThread()); });
    // This thread has to drain the main queue itself, so it runs the queue until the count reaches
    // zero instead of blocking in a wait. The ten seconds bound the test if the operations never
    // come.
    EXPECT_TRUE(MainQueue::Get().RunUntil([&] { return queue.OperationCount() == 0; }, 10s));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
}

TEST(OperationQueueTest, WaitingForItselfFromItsOwnOperationIsLoggedNotDeadlocked) {
    Log::Capture log;
    OperationQueue queue("self");
    // The inner wait has to return, because the operation it would wait for is the one calling it.
    // The outer wait is on the operation and comes from the test thread, so it is an ordinary one.
    queue.AddBlock([&] { queue.WaitUntilAllFinished(); })->WaitUntilFinished();
    EXPECT_TRUE(log.Contains("waiting for itself"));
}

TEST(OperationQueueTest, DestructorWaitsForTheRunningOperation) {
    Gate gate;
    std::promise<void> started;
    std::atomic<bool> finished{false};
    // Declared outside the inner block so that it outlives the queue and can be joined after the
    // queue's destructor has returned.
    std::thread opener;
    {
        OperationQueue queue("short lived");
        queue.AddBlock([&] {
            started.set_value();
            gate.Wait();
            finished = true;
        });
        // Makes sure the operation has begun; one that has not begun is cancelled by the
        // destructor instead of waited for.
        started.get_future().wait();
        // Opened from another thread because this one goes on into the destructor, which waits for
        // the operation held at the gate.
        opener = std::thread([&] { gate.Open(); });
    }
    EXPECT_TRUE(finished.load());
    opener.join();
}

TEST(OperationQueueTest, DestructorDoesNotWaitForOperationsNotBegun) {
    // Handed to the main queue (which this thread would have to drain) and to a suspended queue:
    // waiting for either would never end. They are cancelled and do nothing later.
    auto suspended = DispatchQueue::CreateSerial("test.suspended-under");
    suspended->Suspend();
    bool ran = false;
    {
        OperationQueue onMain("on main"), onSuspended("on suspended");
        onMain.SetUnderlyingQueue(DispatchQueue::Main());
        onSuspended.SetUnderlyingQueue(suspended);
        onMain.AddBlock([&] { ran = true; });
        onSuspended.AddBlock([&] { ran = true; });
    }
    // Gives the block handed to the main queue its chance to run; it must do nothing, although its
    // OperationQueue is already gone.
    MainQueue::Get().RunUntilIdle();
    suspended->Resume();
    // Acts as a barrier: a serial queue takes its work in order, so whatever was handed over
    // earlier has been dealt with when Sync returns. Resume has to come first, or Sync would wait
    // on a suspended queue.
    suspended->Sync([] {});
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace plx::platform
