#include "model/ModelLock.h"

#include <cstdlib>
#include <string>

#include "platform/core/LockOrder.h"
#include "platform/core/Log.h"

namespace plx {

void ModelLock::lock() {
    if (HeldByCurrentThread()) {
        ++depth_;
        return;
    }
#ifndef NDEBUG
    platform::LockOrder::Check(platform::LockRank::kModel, "model lock");
#endif
    mutex_.lock();
    Acquired();
}

bool ModelLock::try_lock() {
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
    platform::LockOrder::Acquired(platform::LockRank::kModel, "model lock");
#endif
    depth_ = 1;
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void ModelLock::unlock() {
    if (--depth_ > 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
#ifndef NDEBUG
    platform::LockOrder::Released(platform::LockRank::kModel);
#endif
    mutex_.unlock();
}

void ModelLock::NotHeld(char const* what) {
    platform::Log::Write(platform::Log::Level::Error,
                         std::string(what) + ": called without the model lock");
    std::abort();
}

}  // namespace plx
