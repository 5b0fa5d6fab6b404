#pragma once

// A one-shot timer that fires on the main thread.
//
// `Start` arms the timer: once the clock (Clock.h; movable in tests) has moved on by the interval,
// its callback is added to the main queue and runs when the main thread next drains it. A timer
// fires at most once per `Start`; to tick again, start it again (typically from the callback,
// which is allowed: the timer is no longer armed while its callback runs).
//
// `Start` on an armed timer replaces the pending firing; `Invalidate` and the destructor withdraw
// it. A firing already added to the main queue is withdrawn too: its callback does not run unless
// the timer is still armed for that very `Start` when the main thread reaches it.
//
// Thread safety: the callback always runs on the main thread. `Start`, `Invalidate` and the
// questions may be called from any thread, but one Timer object is meant to be used by one owner
// (the destructor must not race with the other members).

#include "platform/core/Clock.h"

#include <functional>
#include <memory>

namespace plx::platform {

class Timer {
public:
    using Callback = std::function<void()>;

    Timer();
    ~Timer();
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;  // invalidates what this timer had armed
    Timer(Timer const&) = delete;
    Timer& operator=(Timer const&) = delete;

    // A timer armed with Start(interval, fire).
    static Timer Once(Clock::Interval interval, Callback fire);

    void Start(Clock::Interval interval, Callback fire);
    void Invalidate();
    bool IsArmed() const;
    // When the armed timer is due; meaningless when it is not armed.
    Clock::TimePoint FireTime() const;

private:
    struct State;
    static void Fire(std::weak_ptr<State> const& weak, unsigned long long generation);
    std::shared_ptr<State> state_;
};

}  // namespace plx::platform
