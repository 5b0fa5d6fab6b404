#pragma once

// A plain mutex that clang's thread-safety analysis understands (std::mutex and std::lock_guard
// carry no annotations in libstdc++), with a rank in the program's lock order (LockOrder.h),
// checked in debug builds. Use it with MutexLock, or with std::unique_lock where a condition
// variable waits (std::condition_variable_any).
//
// Thread safety: every member may be called from any thread.

#include "platform/core/LockOrder.h"
#include "platform/core/ThreadSafety.h"

#include <mutex>

namespace plx::platform {

class PLX_CAPABILITY("mutex") Mutex {
public:
    // `name` is shown when the lock order is broken; it must outlive the mutex (a literal).
    // Constant-initialised, as std::mutex is: a mutex at namespace scope is ready before any
    // static object's constructor may take it.
    constexpr explicit Mutex(LockRank rank = LockRank::kLeaf, char const* name = "mutex")
        : rank_(rank), name_(name) {}
    Mutex(Mutex const&) = delete;
    Mutex& operator=(Mutex const&) = delete;

    void lock() PLX_ACQUIRE() {
#ifndef NDEBUG
        LockOrder::Check(rank_, name_);
#endif
        mutex_.lock();
#ifndef NDEBUG
        LockOrder::Acquired(rank_, name_);
#endif
    }
    bool try_lock() PLX_TRY_ACQUIRE(true) {
        // A try cannot deadlock: only what it took is recorded.
        if (!mutex_.try_lock()) return false;
#ifndef NDEBUG
        LockOrder::Acquired(rank_, name_);
#endif
        return true;
    }
    void unlock() PLX_RELEASE() {
#ifndef NDEBUG
        LockOrder::Released(rank_);
#endif
        mutex_.unlock();
    }

private:
    std::mutex mutex_;
    // Read by the lock-order check, which release builds leave out.
    [[maybe_unused]] LockRank const rank_;
    [[maybe_unused]] char const* const name_;
};

// Holds a Mutex for its scope.
class PLX_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) PLX_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLock() PLX_RELEASE() { mutex_.unlock(); }
    MutexLock(MutexLock const&) = delete;
    MutexLock& operator=(MutexLock const&) = delete;

private:
    Mutex& mutex_;
};

}  // namespace plx::platform
