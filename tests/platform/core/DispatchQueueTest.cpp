/*
 * Checks serial queues, the global queue and the main queue: order, exclusion, nested Sync,
 * exceptions, suspension and delayed blocks. Async adds a block and returns, while Sync returns
 * once its block has run. On a serial queue a closing Sync therefore serves as a barrier, after
 * which the test can read what earlier blocks wrote without a lock. Where timing matters,
 * promises, latches or a TestClock fix the order of events.
 */
#include "platform/core/DispatchQueue.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace plx::platform {
namespace {

using namespace std::chrono_literals;

TEST(DispatchQueueTest, SerialQueueRunsBlocksOneAtATimeInOrder) {
    auto queue = DispatchQueue::CreateSerial("test.order");
    std::vector<int> seen;  // touched only by the queue's blocks: no lock needed
    std::atomic<int> inside{0};
    bool overlapped = false;
    for (int i = 0; i < 500; ++i) {
        // Takes i by value, because the loop has moved on by the time the block runs. If fetch_add
        // gives anything but 0, another block was still inside.
        queue->Async([&, i] {
            if (inside.fetch_add(1) != 0) overlapped = true;
            seen.push_back(i);
            inside.fetch_sub(1);
        });
    }
    std::vector<int> result;
    // Queued behind all 500 blocks, so the copy is complete and no block is still writing to seen.
    queue->Sync([&] { result = seen; });
    ASSERT_EQ(result.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(result[i], i);
    EXPECT_FALSE(overlapped);
}

TEST(DispatchQueueTest, SyncWaitsForTheBlockAndTheBlocksBeforeIt) {
    auto queue = DispatchQueue::CreateSerial("test.sync");
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    int value = 0;
    queue->Async([open, &value] {
        open.wait();
        value = 1;
    });
    // The gate is opened from another thread because this one may already be blocked in Sync.
    // Whichever happens first, the read must come after the write of 1.
    std::thread opener([&] { gate.set_value(); });
    int read = -1;
    queue->Sync([&] { read = value; });
    opener.join();
    EXPECT_EQ(read, 1);
}

TEST(DispatchQueueTest, SyncOntoTheQueueItRunsOnRunsInPlace) {
    auto queue = DispatchQueue::CreateSerial("test.reentrant");
    std::vector<std::string> steps;
    queue->Sync([&] {
        steps.push_back("outer");
        EXPECT_TRUE(queue->IsCurrent());
        EXPECT_EQ(DispatchQueue::Current(), queue.get());
        // The queue is busy with the outer block, so a queued inner one could never start. Running
        // it in place puts "inner" before "after".
        queue->Sync([&] { steps.push_back("inner"); });
        steps.push_back("after");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"outer", "inner", "after"}));
}

TEST(DispatchQueueTest, SyncBackOntoAQueueThatWaitsForUsRunsInPlace) {
    // A waits for B, whose block needs A: without detection this never finishes.
    auto a = DispatchQueue::CreateSerial("test.a");
    auto b = DispatchQueue::CreateSerial("test.b");
    std::vector<std::string> steps;
    a->Sync([&] {
        b->Sync([&] {
            // IsCurrent is true for a as well, since a waits for this block, while Current names
            // b, the queue whose block is running.
            EXPECT_TRUE(a->IsCurrent());
            EXPECT_EQ(DispatchQueue::Current(), b.get());
            a->Sync([&] { steps.push_back("a again"); });
        });
        steps.push_back("a done");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"a again", "a done"}));
    // Once the outer Sync is over, the thread no longer counts as being on a.
    EXPECT_FALSE(a->IsCurrent());
}

TEST(DispatchQueueTest, SyncHandsAnExceptionToItsCaller) {
    auto queue = DispatchQueue::CreateSerial("test.throw");
    EXPECT_THROW(queue->Sync([] { throw std::runtime_error("bad"); }), std::runtime_error);
    int after = 0;
    queue->Sync([&] { after = 1; });  // the queue goes on
    EXPECT_EQ(after, 1);
}

TEST(DispatchQueueTest, AsyncExceptionIsLoggedAndTheQueueGoesOn) {
    Log::Capture log;
    auto queue = DispatchQueue::CreateSerial("test.async-throw");
    queue->Async([] { throw std::runtime_error("broken block"); });
    int after = 0;
    // Makes sure the throwing block is over before the log is read, and shows that the queue still
    // takes work.
    queue->Sync([&] { after = 1; });
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("broken block"));
}

TEST(DispatchQueueTest, SuspendedQueueHoldsBlocksUntilResumedAsOftenAsSuspended) {
    auto queue = DispatchQueue::CreateSerial("test.suspend");
    std::atomic<int> ran{0};
    queue->Suspend();
    queue->Suspend();
    EXPECT_TRUE(queue->IsSuspended());
    queue->Async([&] { ran.fetch_add(1); });
    queue->Async([&] { ran.fetch_add(1); });
    // Two suspensions need two resumptions: after this one the count is still 1 and both blocks
    // stay held.
    queue->Resume();
    EXPECT_TRUE(queue->IsSuspended());
    EXPECT_EQ(ran.load(), 0);
    queue->Resume();
    // Waits behind the two blocks, so the count of 2 can be read without a race.
    queue->Sync([] {});
    EXPECT_EQ(ran.load(), 2);
}

TEST(DispatchQueueTest, ResumeWithoutSuspendIsLoggedAndIgnored) {
    Log::Capture log;
    auto queue = DispatchQueue::CreateSerial("test.resume");
    queue->Resume();
    EXPECT_TRUE(log.Contains("Resume without Suspend"));
    EXPECT_FALSE(queue->IsSuspended());
    int ran = 0;
    // Shows that the surplus Resume did not upset the queue.
    queue->Sync([&] { ran = 1; });
    EXPECT_EQ(ran, 1);
}

TEST(DispatchQueueTest, GlobalQueueRunsBlocksAtTheSameTime) {
    // Both blocks must be inside at once to get past the latch.
    std::latch bothInside(2);
    std::promise<void> done1, done2;
    DispatchQueue::Global()->Async([&] {
        bothInside.arrive_and_wait();
        done1.set_value();
    });
    DispatchQueue::Global()->Async([&] {
        bothInside.arrive_and_wait();
        done2.set_value();
    });
    // Both waits are needed before the function ends, since the blocks refer to the latch and the
    // promises on its stack.
    done1.get_future().wait();
    done2.get_future().wait();
}

TEST(DispatchQueueTest, SyncOntoTheGlobalQueueRunsOnTheCallingThread) {
    std::thread::id where;
    DispatchQueue* current = nullptr;
    DispatchQueue::Global()->Sync([&] {
        where = std::this_thread::get_id();
        // The thread is the caller's own, yet Current must name the global queue while the block
        // runs.
        current = DispatchQueue::Current();
    });
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(current, DispatchQueue::Global().get());
}

TEST(DispatchQueueTest, SyncOnCallerRunsOnTheCallingThreadOnlyWhenTheQueueIsIdle) {
    auto queue = DispatchQueue::CreateSerial("test.oncaller");
    queue->RunSyncOnCaller(true);
    std::thread::id where;
    DispatchQueue* current = nullptr;
    queue->Sync([&] {
        where = std::this_thread::get_id();
        current = DispatchQueue::Current();
    });
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(current, queue.get());

    // Busy: the Sync waits its turn behind the running block, on the queue.
    std::latch started(1);
    std::promise<void> release;
    std::vector<int> order;  // touched only by the queue's blocks
    queue->Async([&, go = release.get_future().share()] {
        started.count_down();
        go.wait();
        order.push_back(1);
    });
    // The block must be running, not still queued, before the helper thread starts. Otherwise
    // Waiting could count this block and the gate would open before the Sync has arrived.
    started.wait();
    // Released only once the Sync waits on the queue: released earlier, the Sync would find the
    // queue idle and rightly run on the caller.
    std::thread later([&] {
        while (queue->Waiting() == 0) std::this_thread::yield();
        release.set_value();
    });
    queue->Sync([&] {
        order.push_back(2);
        where = std::this_thread::get_id();
    });
    later.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The queue was busy when the Sync came, so its block ran on the queue's thread and not on the
    // caller's.
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST(DispatchQueueTest, SyncOnCallerHoldsTheQueueWhileItRuns) {
    auto queue = DispatchQueue::CreateSerial("test.oncaller.hold");
    queue->RunSyncOnCaller(true);
    std::vector<int> order;  // touched only by the queue's blocks
    queue->Sync([&] {
        // Added from another thread while the caller runs the queue's block: it waits.
        std::thread([&] { queue->Async([&] { order.push_back(2); }); }).join();
        // The second block is already queued, as its thread has been joined. The pause gives a
        // queue that was not held time to run it first, which would show as 2, 1.
        std::this_thread::sleep_for(5ms);
        order.push_back(1);
    });
    std::vector<int> seen;
    queue->Sync([&] { seen = order; });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The caller's thread runs this block itself, so the queue must be released on the way out of
    // the exception as well; the Sync below would hang if it were not.
    EXPECT_THROW(queue->Sync([] { throw std::runtime_error("bad"); }), std::runtime_error);
    int after = 0;
    queue->Sync([&] { after = 1; });  // the queue goes on
    EXPECT_EQ(after, 1);
}

TEST(DispatchQueueTest, CurrentQueueOffAnyQueue) {
    EXPECT_EQ(DispatchQueue::Current(), &MainQueue::Get());  // the test runs on the main thread
    // Starts as a real queue, so the null found below must have been written by the thread, which
    // runs no queue's block.
    DispatchQueue* fromThread = &MainQueue::Get();
    std::thread([&] { fromThread = DispatchQueue::Current(); }).join();
    EXPECT_EQ(fromThread, nullptr);
}

TEST(DispatchQueueTest, DelayedBlocksWaitForTheClockAndArriveInDueOrder) {
    TestClock clock;
    auto queue = DispatchQueue::CreateSerial("test.after");
    std::vector<int> order;  // written by the queue's blocks only
    // Added out of order, so the result shows sorting by due time and not by order of adding.
    queue->After(3s, [&] { order.push_back(3); });
    queue->After(1s, [&] { order.push_back(1); });
    queue->After(2s, [&] { order.push_back(2); });
    queue->After(1s, [&] { order.push_back(11); });  // same due time: after the first one

    auto snapshot = [&] {
        std::vector<int> copy;
        // Runs behind the blocks already handed to the queue. The checks after Advance thus also
        // need due blocks to be queued by the time Advance returns.
        queue->Sync([&] { copy = order; });
        return copy;
    };
    EXPECT_TRUE(snapshot().empty());
    clock.Advance(999ms);
    EXPECT_TRUE(snapshot().empty());
    clock.Advance(1ms);
    EXPECT_EQ(snapshot(), (std::vector<int>{1, 11}));
    // Passes the 2s and 3s marks in a single step; the two blocks must still arrive in due order.
    clock.Advance(5s);
    EXPECT_EQ(snapshot(), (std::vector<int>{1, 11, 2, 3}));
}

TEST(DispatchQueueTest, DelayedBlockOnARealClockArrives) {
    // The real clock's helper thread hands the block over by itself.
    auto queue = DispatchQueue::CreateSerial("test.after-real");
    // Waiting on the promise keeps it alive until the block has run; no TestClock is in scope
    // here, so real time has to pass.
    std::promise<void> ran;
    queue->After(1ms, [&] { ran.set_value(); });
    ran.get_future().wait();
}

}  // namespace
}  // namespace plx::platform
