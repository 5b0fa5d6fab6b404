#pragma once

// The document's one recursive model lock (Hypertext::Lock, every note's Node::Lock): all reads
// and writes of a document's notes, values, links and text go under it. Besides locking it
// answers whether the calling thread holds it, so that code which relies on a lock its caller
// took can say so (AssertHeld) and code that would wait for another thread can tell when that
// thread would in turn wait for this one.
//
// Take it with ModelHold, which clang's analysis follows (std::lock_guard carries no annotations
// in libstdc++: a lock taken through it is invisible to PLX_REQUIRES). HeldByCurrentThread costs
// one relaxed atomic load and a thread-id compare: a thread only ever sees its own id there while
// it holds the lock, since only the owner writes it. Re-entry by the holder only counts (reads take
// the lock again and again under an outer hold), so the mutex itself need not be recursive.
//
// Thread safety: any member from any thread. The model lock comes first in the lock order
// (platform/core/LockOrder.h): nothing else, not even another document's, is held as it is taken.

#include "platform/core/LockOrder.h"
#include "platform/core/ThreadSafety.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace plx {

class PLX_CAPABILITY("model lock") ModelLock {
public:
    // A document's lock; kDetached makes the one lock of the notes without a document.
    explicit ModelLock(platform::LockRank rank = platform::LockRank::kModel) : rank_(rank) {}
    ModelLock(ModelLock const&) = delete;
    ModelLock& operator=(ModelLock const&) = delete;

    // Taking it again, and giving back all but the outermost hold, only count: inline, since
    // every read under a held lock does both.
    void lock() PLX_ACQUIRE() {
        if (HeldByCurrentThread()) {
            ++depth_;
            return;
        }
        Take();
    }
    bool try_lock() PLX_TRY_ACQUIRE(true);
    void unlock() PLX_RELEASE() {
        if (--depth_ > 0) return;
        Release();
    }

    bool HeldByCurrentThread() const {
        return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }
    // For code that relies on a lock its caller took: logs and aborts when the calling thread
    // does not hold it. `what` names that code. Debug builds only: release builds check nothing
    // here, since the reads that rely on the lock are the program's hottest paths.
    void AssertHeld(char const* what) const PLX_ASSERT_CAPABILITY(this) {
#ifndef NDEBUG
        if (!HeldByCurrentThread()) NotHeld(what);
#else
        (void)what;
#endif
    }

private:
    // The first hold: waits for the mutex; the last hold given back: releases it.
    void Take();
    void Release();
    void Acquired();
    char const* Name() const;
    [[noreturn]] static void NotHeld(char const* what);

    std::mutex mutex_;
    platform::LockRank const rank_;
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;  // written by the owner only
};

// Holds a model lock for its scope.
class PLX_SCOPED_CAPABILITY ModelHold {
public:
    explicit ModelHold(ModelLock& lock) PLX_ACQUIRE(lock) : lock_(lock) { lock_.lock(); }
    ~ModelHold() PLX_RELEASE() { lock_.unlock(); }
    ModelHold(ModelHold const&) = delete;
    ModelHold& operator=(ModelHold const&) = delete;

private:
    ModelLock& lock_;
};

}  // namespace plx
