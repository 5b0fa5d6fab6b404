/*
 * Checks a group that counts unfinished blocks, whether entered by Async or by hand with Enter and
 * Leave. Wait blocks until the count is zero or its time runs out, and Notify queues a block for
 * that moment. Blocks held behind a promise and a TestClock moved by hand make the timeouts exact.
 */
#include "platform/core/DispatchGroup.h"

#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace plx::platform {
namespace {

using namespace std::chrono_literals;

TEST(DispatchGroupTest, WaitSeesEverythingTheGroupsBlocksWrote) {
    DispatchGroup group;
    auto a = DispatchQueue::CreateSerial("test.group.a");
    auto b = DispatchQueue::CreateSerial("test.group.b");
    // Plain ints on purpose: the blocks run on other threads, and Wait has to make their writes
    // visible here.
    int fromA = 0, fromB = 0, fromGlobal = 0;
    a->Async(group, [&] { fromA = 1; });
    b->Async(group, [&] { fromB = 2; });
    DispatchQueue::Global()->Async(group, [&] { fromGlobal = 3; });
    EXPECT_TRUE(group.Wait(10s));
    EXPECT_EQ(fromA + fromB + fromGlobal, 6);
}

TEST(DispatchGroupTest, WaitTimesOutWhenTheClockPassesTheDeadline) {
    TestClock clock;
    auto queue = DispatchQueue::CreateSerial("test.group.blocked");
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    queue->Async([open] { open.wait(); });  // keeps the queue busy
    DispatchGroup group;
    std::atomic<bool> ran{false};
    queue->Async(group, [&] { ran = true; });

    std::promise<bool> answer;
    std::thread waiter([&] { answer.set_value(group.Wait(1s)); });
    // The waiter must be asleep on the clock before time moves. Had the clock advanced first, its
    // deadline would lie a second beyond the new time and Wait would not return.
    clock.WaitForSleepers(1);
    clock.Advance(999ms);
    clock.Advance(1ms);
    EXPECT_FALSE(answer.get_future().get());
    waiter.join();
    EXPECT_FALSE(ran.load());

    gate.set_value();  // the block still runs later
    // Also keeps ran alive until the block that refers to it has finished.
    group.Wait();
    EXPECT_TRUE(ran.load());
}

TEST(DispatchGroupTest, WaitOnAnEmptyGroupAnswersAtOnce) {
    TestClock clock;  // would never time out by itself
    DispatchGroup group;
    EXPECT_TRUE(group.Wait(1s));
    group.Enter();
    group.Leave();
    EXPECT_TRUE(group.Wait(0s));
}

TEST(DispatchGroupTest, NotifyRunsOnceTheCountIsZero) {
    DispatchGroup group;
    auto queue = DispatchQueue::CreateSerial("test.group.notify");
    std::promise<int> notified;
    int count = 0;
    group.Enter();
    group.Notify(queue, [&] { notified.set_value(count); });
    // Goes through the queue while the group is still entered. A notification sent too early would
    // have read 0 and not 7.
    queue->Sync([&] { count = 7; });
    group.Leave();
    EXPECT_EQ(notified.get_future().get(), 7);
}

TEST(DispatchGroupTest, LeaveWithoutEnterIsLoggedAndIgnored) {
    Log::Capture log;
    DispatchGroup group;
    group.Leave();
    EXPECT_TRUE(log.Contains("Leave without Enter"));
    EXPECT_TRUE(group.Wait(0s));
}

TEST(DispatchGroupTest, ABlockMayOutliveItsWaiter) {
    // The waiter gives up and its group goes away; the block still runs and leaves safely.
    auto queue = DispatchQueue::CreateSerial("test.group.outlive");
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    queue->Async([open] { open.wait(); });
    {
        TestClock clock;
        DispatchGroup group;
        queue->Async(group, [] {});
        std::thread mover([&] {
            clock.WaitForSleepers(1);
            clock.Advance(1s);
        });
        EXPECT_FALSE(group.Wait(1s));
        mover.join();
    }
    gate.set_value();
    // Queued behind the group's block, so it returns after that block has run, with the group
    // object already gone.
    queue->Sync([] {});
}

}  // namespace
}  // namespace plx::platform
