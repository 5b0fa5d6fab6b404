#pragma once

// A count of unfinished work that threads can wait for.
//
// `DispatchQueue::Async(group, block)` counts the block from the moment it is added until it has
// run; `Enter`/`Leave` count other work by hand. `Wait` returns once the count is 0; everything
// the counted blocks wrote is then visible to the waiting thread. A wait with a time-out measures
// it on the clock of Clock.h (movable in tests) and answers false when the time ran out; the
// blocks still run later.
//
// A DispatchGroup is a handle: copies share one count, and a block that outlives the function
// that waited for it keeps the count alive. Every member may be called from any thread.

#include "platform/core/Clock.h"

#include <functional>
#include <memory>

namespace plx::platform {

class DispatchQueue;

class DispatchGroup {
public:
    DispatchGroup();

    void Enter() const;
    void Leave() const;  // a Leave without an Enter is logged and ignored

    // Waits until the count is 0.
    void Wait() const;
    // Waits until the count is 0 (true) or the time-out has passed (false).
    bool Wait(Clock::Interval timeout) const;
    // Adds `block` to `queue` once the count is 0 (at once when it is 0 now).
    void Notify(std::shared_ptr<DispatchQueue> queue, std::function<void()> block) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace plx::platform
