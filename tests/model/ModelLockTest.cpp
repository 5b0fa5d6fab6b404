#include "model/ModelLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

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

}  // namespace
}  // namespace plx
