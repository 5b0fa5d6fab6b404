#include "platform/core/MainQueue.h"

#include "platform/core/DispatchGroup.h"
#include "platform/core/ThreadId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace plx::platform {
namespace {

using namespace std::chrono_literals;

class MainQueueTest : public ::testing::Test {
protected:
    void TearDown() override {
        main.SetWorkWaitingHandler(nullptr);
        main.RunUntilIdle();  // leave nothing behind for the next test
    }
    MainQueue& main = MainQueue::Get();
};

TEST_F(MainQueueTest, TheTestRunsOnTheMainThread) {
    EXPECT_TRUE(IsMainThread());
    bool fromThread = true;
    std::thread([&] { fromThread = IsMainThread(); }).join();
    EXPECT_FALSE(fromThread);
    EXPECT_EQ(DispatchQueue::Main().get(), &main);
}

// A thread keeps its name; no other thread gets it, not even one started after it ended.
TEST(ThreadIdTest, EachThreadHasItsOwnForGood) {
    ThreadId const here = ThreadId::Current();
    EXPECT_TRUE(here);
    EXPECT_EQ(ThreadId::Current(), here);
    EXPECT_FALSE(ThreadId());
    std::vector<ThreadId> seen{here};
    for (int i = 0; i < 3; ++i) {
        ThreadId there;
        std::thread([&] { there = ThreadId::Current(); }).join();
        for (ThreadId const earlier : seen) EXPECT_NE(there, earlier);
        seen.push_back(there);
    }
}

TEST_F(MainQueueTest, MainThreadOnlyWorkOffTheMainThreadStopsADebugBuild) {
    AssertMainThread();  // the main thread passes
#ifndef NDEBUG
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the test program runs other threads
    EXPECT_DEATH(std::thread([] { AssertMainThread(); }).join(), "called off the main thread");
    // Draining the main queue is main thread only too.
    EXPECT_DEATH(std::thread([&] { main.RunUntilIdle(); }).join(), "called off the main thread");
#endif
}

TEST_F(MainQueueTest, NothingRunsUntilTheQueueIsDriven) {
    std::vector<int> order;
    main.Async([&] { order.push_back(1); });
    main.Async([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(main.RunUntilIdle(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(main.RunUntilIdle(), 0u);
}

TEST_F(MainQueueTest, RunPendingLeavesBlocksAddedMeanwhileForTheNextDrain) {
    std::vector<std::string> order;
    main.Async([&] {
        order.push_back("first");
        main.Async([&] { order.push_back("added by first"); });
    });
    main.Async([&] { order.push_back("second"); });
    EXPECT_EQ(main.RunPending(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(main.RunPending(), 1u);
    EXPECT_EQ(order.back(), "added by first");
}

TEST_F(MainQueueTest, BlocksFromOtherThreadsRunOnTheMainThread) {
    std::atomic<bool> onMain{false};
    std::atomic<bool> ran{false};
    std::thread([&] {
        main.Async([&] {
            onMain = IsMainThread();
            ran = true;
        });
    }).join();
    EXPECT_TRUE(main.RunUntil([&] { return ran.load(); }, 10s));
    EXPECT_TRUE(onMain.load());
}

TEST_F(MainQueueTest, SyncFromAWorkerWaitsForTheMainThreadToDrain) {
    std::atomic<bool> done{false};
    int value = 0;  // written on the main thread, read by the worker after its Sync
    std::promise<int> seen;
    std::thread worker([&] {
        main.Sync([&] { value = 42; });
        seen.set_value(value);
        done = true;
    });
    EXPECT_TRUE(main.RunUntil([&] { return done.load(); }, 10s));
    worker.join();
    EXPECT_EQ(seen.get_future().get(), 42);
}

TEST_F(MainQueueTest, SyncOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    main.Sync([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(MainQueueTest, WorkerWaitingForTheMainQueueWithATimeOut) {
    // A worker hands a block to the main queue in a group and waits a bounded time; the main
    // thread drains in the meantime, so the wait succeeds.
    std::promise<bool> answer;
    std::atomic<bool> ran{false};
    std::thread worker([&] {
        DispatchGroup group;
        main.Async(group, [&] { ran = true; });
        answer.set_value(group.Wait(60s));
    });
    EXPECT_TRUE(main.RunUntil([&] { return ran.load(); }, 10s));
    worker.join();
    EXPECT_TRUE(answer.get_future().get());
}

TEST_F(MainQueueTest, RunUntilGivesUpAfterItsLimit) {
    EXPECT_FALSE(main.RunUntil([] { return false; }, 10ms));
}

TEST_F(MainQueueTest, WorkWaitingHandlerIsCalledOncePerDrain) {
    std::atomic<int> wakes{0};
    main.SetWorkWaitingHandler([&] { wakes.fetch_add(1); });
    main.Async([] {});
    main.Async([] {});
    std::thread([&] { main.Async([] {}); }).join();
    EXPECT_EQ(wakes.load(), 1);
    main.RunPending();
    main.Async([] {});
    EXPECT_EQ(wakes.load(), 2);
    // A block that adds work asks for another drain.
    main.RunPending();
    main.Async([&] { main.Async([] {}); });
    EXPECT_EQ(wakes.load(), 3);
    EXPECT_EQ(main.RunPending(), 1u);
    EXPECT_EQ(wakes.load(), 4);
}

TEST_F(MainQueueTest, SuspendedMainQueueRunsNothing) {
    int ran = 0;
    main.Suspend();
    main.Async([&] { ++ran; });
    EXPECT_EQ(main.RunUntilIdle(), 0u);
    main.Resume();
    EXPECT_EQ(main.RunUntilIdle(), 1u);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainQueueTest, WorkerBlockDispatchedSyncFromTheMainThreadMayCallBack) {
    // The main thread waits for the worker queue; the worker's block needs the main queue.
    auto queue = DispatchQueue::CreateSerial("test.main.callback");
    bool back = false;
    queue->Sync([&] { main.Sync([&] { back = true; }); });
    EXPECT_TRUE(back);
}

}  // namespace
}  // namespace plx::platform
