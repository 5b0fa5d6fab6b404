/*
 * Handles the first hold and the last release of a recursive lock built on a plain mutex. Taking
 * and trying both end in one step that records the owner, and that owner later tells a nested call
 * from a first one.
 */
#include "model/ModelLock.h"

#include <cstdlib>
#include <string>

#include "platform/core/LockOrder.h"
#include "platform/core/Log.h"

namespace plx {

void ModelLock::Take() {
#ifndef NDEBUG
    platform::LockOrder::Check(rank_, Name());
    // One document's lock at a time: no code path needs two, and two threads that each took one
    // could otherwise wait for each other.
    if (rank_ == platform::LockRank::kModel &&
        platform::LockOrder::HeldCount(platform::LockRank::kModel) > 0)
        platform::LockOrder::Violated(platform::LockRank::kModel, "a document's model lock",
                                      platform::LockRank::kModel, "another document's model lock");
#endif
    mutex_.lock();
    Acquired();
}

bool ModelLock::try_lock() {
    // A std::mutex must not be tried again by the thread holding it, so re-entry is settled first.
    if (HeldByCurrentThread()) {
        ++depth_;
        return true;
    }
    if (!mutex_.try_lock()) return false;
    Acquired();
    return true;
}

void ModelLock::Acquired() {
#ifndef NDEBUG
    platform::LockOrder::Acquired(rank_, Name());
#endif
    depth_ = 1;
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

// Runs with the depth already at 0. The owner is cleared before the mutex opens: done afterwards,
// it could wipe out the id the next holder had stored.
void ModelLock::Release() {
    owner_.store(std::thread::id(), std::memory_order_relaxed);
#ifndef NDEBUG
    platform::LockOrder::Released(rank_);
#endif
    mutex_.unlock();
}

char const* ModelLock::Name() const {
    return rank_ == platform::LockRank::kDetached ? "detached model lock" : "model lock";
}

void ModelLock::NotHeld(char const* what) {
    platform::Log::Write(platform::Log::Level::Error,
                         std::string(what) + ": called without the model lock");
    std::abort();
}

}  // namespace plx
