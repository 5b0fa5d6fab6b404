/*
 * Keeps a shared count under a mutex and acts when it falls to 0: waiting threads wake, and stored
 * notifications go to their queues. Enter raises the count, Leave lowers it, and the Leave that
 * reaches 0 does the handing out. Notify stores its block only while the count is above 0.
 */
#include "platform/core/DispatchGroup.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace plx::platform {

struct DispatchGroup::State {
    std::mutex mutex;
    std::condition_variable empty;
    long count = 0;
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, std::function<void()>>> notifications;
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}

void DispatchGroup::Enter() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    ++state_->count;
}

void DispatchGroup::Leave() const {
    decltype(State::notifications) due;
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        if (state_->count == 0) {
            Log::Write(Log::Level::Error, "DispatchGroup: Leave without Enter");
            return;
        }
        // Swapping under the lock hands each notification out once. The blocks are added after it
        // is released, so no queue is entered with the group's mutex held.
        if (--state_->count == 0) due.swap(state_->notifications);
    }
    state_->empty.notify_all();
    for (auto& [queue, block] : due) queue->Async(std::move(block));
}

void DispatchGroup::Wait() const {
    ThreadPool::Blocking waiting;
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->empty.wait(lock, [&] { return state_->count == 0; });
}

bool DispatchGroup::Wait(Clock::Interval timeout) const {
    // Fixed before the mutex is taken, so time spent getting it counts towards the time-out.
    Clock::TimePoint deadline = Clock::After(timeout);
    ThreadPool::Blocking waiting;
    std::unique_lock<std::mutex> lock(state_->mutex);
    return Clock::WaitUntil(lock, state_->empty, deadline, [&] { return state_->count == 0; });
}

void DispatchGroup::Notify(std::shared_ptr<DispatchQueue> queue,
                           std::function<void()> block) const {
    {
        // Test and insertion share one lock, so the last Leave cannot slip between them and miss
        // the block.
        std::lock_guard<std::mutex> guard(state_->mutex);
        if (state_->count != 0) {
            state_->notifications.emplace_back(std::move(queue), std::move(block));
            return;
        }
    }
    queue->Async(std::move(block));
}

}  // namespace plx::platform
