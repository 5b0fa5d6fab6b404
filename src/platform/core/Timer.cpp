/*
 * Schedules a callback on the main queue through DelayedWork and makes sure that a withdrawn
 * firing does nothing. The timer's data lives in a shared State, to which the scheduled block
 * holds only a weak pointer, so a pending firing does not keep a destroyed timer's data alive.
 * Start and Invalidate both disarm first; Fire then checks the generation before it takes the
 * callback out and runs it.
 */
#include "platform/core/Timer.h"

#include "platform/core/DelayedWork.h"
#include "platform/core/MainQueue.h"

#include <mutex>
#include <utility>

namespace plx::platform {

struct Timer::State {
    std::mutex mutex;
    unsigned long long generation = 0;  // which Start the pending firing belongs to
    bool armed = false;
    DelayedWork::Id pending = 0;
    Clock::TimePoint fireTime{};
    Callback callback;

    // Called with the mutex held; answers the callback to drop outside it.
    Callback DisarmLocked() {
        if (pending != 0) DelayedWork::Cancel(pending);
        pending = 0;
        armed = false;
        // Outdates a firing that Cancel came too late for: a block scheduled with generation 1
        // finds 2 here and returns without calling anything.
        ++generation;
        return std::exchange(callback, nullptr);
    }
};

Timer::Timer() : state_(std::make_shared<State>()) {}

Timer::~Timer() { Invalidate(); }

Timer::Timer(Timer&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        // The move alone would only release the old state; a Fire that already holds it could
        // still run the callback.
        Invalidate();
        state_ = std::exchange(other.state_, nullptr);
    }
    return *this;
}

Timer Timer::Once(Clock::Interval interval, Callback fire) {
    Timer timer;
    timer.Start(interval, std::move(fire));
    return timer;
}

void Timer::Start(Clock::Interval interval, Callback fire) {
    if (!state_) state_ = std::make_shared<State>();
    // Declared before the guard and so destroyed after it: releasing the old callback may run
    // destructors that reach this timer, and the mutex cannot be locked twice by one thread.
    Callback dropped;
    std::lock_guard<std::mutex> guard(state_->mutex);
    dropped = state_->DisarmLocked();
    state_->armed = true;
    state_->callback = std::move(fire);
    state_->fireTime = Clock::After(interval);
    unsigned long long generation = state_->generation;
    std::weak_ptr<State> weak = state_;
    // Scheduled with the mutex held, so a firing that comes at once waits in Fire until its id is
    // stored in pending and cannot clear it too early.
    state_->pending = DelayedWork::Schedule(state_->fireTime, DispatchQueue::Main(),
                                            [weak, generation] { Fire(weak, generation); });
}

void Timer::Invalidate() {
    if (!state_) return;
    Callback dropped;
    std::lock_guard<std::mutex> guard(state_->mutex);
    dropped = state_->DisarmLocked();
}

bool Timer::IsArmed() const {
    if (!state_) return false;
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->armed;
}

Clock::TimePoint Timer::FireTime() const {
    if (!state_) return {};
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->fireTime;
}

void Timer::Fire(std::weak_ptr<State> const& weak, unsigned long long generation) {
    // Holds the state for the rest of this call, even if the callback destroys the timer.
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    Callback callback;
    {
        std::lock_guard<std::mutex> guard(state->mutex);
        if (!state->armed || state->generation != generation) return;
        state->armed = false;
        state->pending = 0;
        callback = std::move(state->callback);
    }
    // Outside the lock: the callback may start this timer again or destroy it.
    callback();
}

}  // namespace plx::platform
