#pragma once

// A readers-writer mutex that clang's thread-safety analysis understands, ranked in the lock
// order (LockOrder.h) like Mutex. ReaderLock holds it shared for its scope, WriterLock exclusive.
//
// Thread safety: every member may be called from any thread.

#include "platform/core/LockOrder.h"
#include "platform/core/ThreadSafety.h"

#include <shared_mutex>

namespace plx::platform {

class PLX_CAPABILITY("mutex") SharedMutex {
public:
    // `name` is shown when the lock order is broken; it must outlive the mutex (a literal).
    explicit SharedMutex(LockRank rank = LockRank::kLeaf, char const* name = "shared mutex")
        : rank_(rank), name_(name) {}
    SharedMutex(SharedMutex const&) = delete;
    SharedMutex& operator=(SharedMutex const&) = delete;

    void lock() PLX_ACQUIRE() {
        Check();
        mutex_.lock();
        Acquired();
    }
    void unlock() PLX_RELEASE() {
        Released();
        mutex_.unlock();
    }
    void lock_shared() PLX_ACQUIRE_SHARED() {
        Check();
        mutex_.lock_shared();
        Acquired();
    }
    void unlock_shared() PLX_RELEASE_SHARED() {
        Released();
        mutex_.unlock_shared();
    }

private:
    void Check() const {
#ifndef NDEBUG
        LockOrder::Check(rank_, name_);
#endif
    }
    void Acquired() const {
#ifndef NDEBUG
        LockOrder::Acquired(rank_, name_);
#endif
    }
    void Released() const {
#ifndef NDEBUG
        LockOrder::Released(rank_);
#endif
    }

    std::shared_mutex mutex_;
    LockRank const rank_;
    char const* const name_;
};

class PLX_SCOPED_CAPABILITY ReaderLock {
public:
    explicit ReaderLock(SharedMutex& mutex) PLX_ACQUIRE_SHARED(mutex) : mutex_(mutex) {
        mutex_.lock_shared();
    }
    ~ReaderLock() PLX_RELEASE() { mutex_.unlock_shared(); }
    ReaderLock(ReaderLock const&) = delete;
    ReaderLock& operator=(ReaderLock const&) = delete;

private:
    SharedMutex& mutex_;
};

class PLX_SCOPED_CAPABILITY WriterLock {
public:
    explicit WriterLock(SharedMutex& mutex) PLX_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
    ~WriterLock() PLX_RELEASE() { mutex_.unlock(); }
    WriterLock(WriterLock const&) = delete;
    WriterLock& operator=(WriterLock const&) = delete;

private:
    SharedMutex& mutex_;
};

}  // namespace plx::platform
