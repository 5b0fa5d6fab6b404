#include "model/ModelLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/core/LockOrder.h"
#include "platform/core/Mutex.h"
#include "support/Sanitizers.h"
#include "support/Stress.h"

namespace plx {
namespace {

// Another thread's attempt to take the lock, made now.
bool OtherThreadCanTake(ModelLock& lock) {
    bool took = false;
    std::thread([&] {
        took = lock.try_lock();
        if (took) lock.unlock();
    }).join();
    return took;
}

TEST(ModelLockTest, ReentryByTheHolderKeepsTheLockUntilTheOutermostRelease) {
    ModelLock lock;
    EXPECT_FALSE(lock.HeldByCurrentThread());
    lock.lock();
    {
        std::lock_guard<ModelLock> inner(lock);
        EXPECT_TRUE(lock.try_lock());  // the holder always gets it again
        lock.unlock();
        EXPECT_TRUE(lock.HeldByCurrentThread());
    }
    EXPECT_TRUE(lock.HeldByCurrentThread()) << "an inner release must not free the lock";
    EXPECT_FALSE(OtherThreadCanTake(lock));
    lock.unlock();
    EXPECT_FALSE(lock.HeldByCurrentThread());
    EXPECT_TRUE(OtherThreadCanTake(lock));
}

TEST(ModelLockTest, NestedHoldsOnManyThreadsExcludeEachOther) {
    ModelLock lock;
    long counter = 0;  // guarded by the lock alone: ThreadSanitizer sees a race if it fails
    std::atomic<int> inside{0};
    test::OnThreads(4, [&](int) {
        for (int i = 0; i < 2000; ++i) {
            std::lock_guard<ModelLock> outer(lock);
            std::lock_guard<ModelLock> inner(lock);
            EXPECT_EQ(inside.fetch_add(1), 0);
            ++counter;
            inside.fetch_sub(1);
        }
    });
    EXPECT_EQ(counter, 4 * 2000);
}

// Lock-order violations the model lock's tests saw, in place of aborting.
int gModelLockOrderViolations = 0;

class ModelLockOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "the lock order is checked in debug builds only";
#endif
#if defined(PLX_TEST_UNDER_TSAN)
        // These cases take locks in the wrong order on purpose; ThreadSanitizer reports that on
        // its own and ends the program. The sanitizer build without it runs them.
        GTEST_SKIP() << "not under ThreadSanitizer";
#endif
        gModelLockOrderViolations = 0;
        previous_ = platform::LockOrder::SetViolationHandler(
            [](platform::LockRank, char const*, platform::LockRank, char const*) {
                ++gModelLockOrderViolations;
            });
    }
    void TearDown() override { platform::LockOrder::SetViolationHandler(previous_); }

private:
    platform::LockOrder::ViolationHandler previous_ = nullptr;
};

TEST_F(ModelLockOrderTest, ReentryCountsAsOneHoldOfTheModelRank) {
    ModelLock lock;
    lock.lock();
    lock.lock();
    EXPECT_EQ(platform::LockOrder::HeldCount(platform::LockRank::kModel), 1);
    lock.unlock();
    EXPECT_EQ(platform::LockOrder::HeldCount(platform::LockRank::kModel), 1)
        << "an inner release keeps the hold";
    lock.unlock();
    EXPECT_EQ(platform::LockOrder::HeldCount(platform::LockRank::kModel), 0);
    EXPECT_EQ(gModelLockOrderViolations, 0);
}

TEST_F(ModelLockOrderTest, TakingTheModelLockUnderAnotherLockIsCaught) {
    ModelLock model;
    platform::Mutex leaf{platform::LockRank::kLeaf, "leaf"};
    {
        std::lock_guard<ModelLock> first(model);
        platform::MutexLock inner(leaf);
        // Re-entry while the leaf is held waits for nothing: not a violation.
        std::lock_guard<ModelLock> again(model);
    }
    EXPECT_EQ(gModelLockOrderViolations, 0);
    {
        platform::MutexLock outer(leaf);
        std::lock_guard<ModelLock> hold(model);
    }
    EXPECT_EQ(gModelLockOrderViolations, 1);
}

}  // namespace
}  // namespace plx
