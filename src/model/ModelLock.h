#pragma once

// The document's one recursive model lock (Hypertext::Lock, every note's Node::Lock): all reads
// and writes of a document's notes, values, links and text go under it. Besides locking it
// answers whether the calling thread holds it, so that code which relies on a lock its caller
// took can say so (AssertHeld) and code that would wait for another thread can tell when that
// thread would in turn wait for this one.
//
// A Lockable: use it with std::lock_guard or std::unique_lock. HeldByCurrentThread costs one
// relaxed atomic load and a thread-id compare: a thread only ever sees its own id there while it
// holds the lock, since only the owner writes it. Re-entry by the holder only counts (reads take
// the lock again and again under an outer hold), so the mutex itself need not be recursive.
//
// Thread safety: every member may be called from any thread. The model lock comes first in the
// lock order (platform/core/LockOrder.h): nothing else is held while a thread takes it.

#include "platform/core/ThreadSafety.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace plx {

class PLX_CAPABILITY("model lock") ModelLock {
public:
    ModelLock() = default;
    ModelLock(ModelLock const&) = delete;
    ModelLock& operator=(ModelLock const&) = delete;

    void lock() PLX_ACQUIRE();
    bool try_lock() PLX_TRY_ACQUIRE(true);
    void unlock() PLX_RELEASE();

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
    void Acquired();
    [[noreturn]] static void NotHeld(char const* what);

    std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    int depth_ = 0;  // written by the owner only
};

}  // namespace plx
