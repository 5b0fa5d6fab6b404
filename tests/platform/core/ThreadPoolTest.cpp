#include "platform/core/ThreadPool.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/DispatchGroup.h"
#include "platform/core/DispatchQueue.h"

namespace plx::platform {
namespace {

using namespace std::chrono_literals;

// A burst of blocks waits for a worker instead of making one thread each: at most Limit() run
// at once. Before, the pool grew to a thread for every waiting block (up to 256), each with an
// 8 MiB stack and an allocator arena of its own.
TEST(ThreadPoolTest, ABurstRunsOnAtMostTheLimitOfWorkers) {
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    DispatchGroup group;
    int const blocks = static_cast<int>(ThreadPool::Limit()) * 6;
    for (int i = 0; i < blocks; ++i) {
        DispatchQueue::Global()->Async(group, [&] {
            int const now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(2ms);
            --running;
        });
    }
    ASSERT_TRUE(group.Wait(Clock::Interval(60.0)));
    EXPECT_LE(most.load(), static_cast<int>(ThreadPool::Limit()));
    EXPECT_GE(most.load(), 2) << "the global queue still runs blocks side by side";
}

// Blocks that wait, through the queues' own waits, for blocks submitted after them never
// starve, however many wait at once: a waiting worker leaves its place to another.
TEST(ThreadPoolTest, BlocksWaitingForLaterBlocksAlwaysGetThem) {
    int const waiters = static_cast<int>(ThreadPool::Limit()) + 4;
    DispatchGroup all;
    auto released = std::make_shared<DispatchGroup>();
    released->Enter();
    std::atomic<int> waiting{0};
    for (int i = 0; i < waiters; ++i) {
        DispatchQueue::Global()->Async(all, [released, &waiting] {
            ++waiting;
            released->Wait();
        });
    }
    // The block that releases them comes last, behind every waiter.
    DispatchQueue::Global()->Async(all, [&waiting, waiters, released] {
        while (waiting.load() < waiters) std::this_thread::sleep_for(1ms);
        released->Leave();
    });
    EXPECT_TRUE(all.Wait(Clock::Interval(60.0)));
}

TEST(ThreadPoolTest, WorkersHaveAModestStack) {
    std::size_t size = 0;
    DispatchGroup group;
    DispatchQueue::Global()->Async(group, [&] {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    });
    ASSERT_TRUE(group.Wait(Clock::Interval(60.0)));
    EXPECT_GE(size, ThreadPool::StackBytes());
    EXPECT_LT(size, ThreadPool::StackBytes() + (std::size_t(1) << 20));
}

}  // namespace
}  // namespace plx::platform
