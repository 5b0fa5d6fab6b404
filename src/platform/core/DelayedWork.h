#pragma once

// Internal to the queues: the one schedule of delayed blocks of the whole process. Callers use
// `DispatchQueue::After` and `Timer`.
//
// A helper thread hands each block to its queue when the real clock reaches its due time. While
// a `TestClock` is in use the thread does nothing and `TestClock::Advance` hands over what became
// due, before it returns. Blocks are handed over in order of due time, and in the order they were
// scheduled when due at the same time.

#include "platform/core/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace plx::platform {

class DispatchQueue;

class DelayedWork {
public:
    using Id = std::uint64_t;  // never 0

    // Adds `block` to `queue` (asynchronously) once the clock reaches `due`.
    static Id Schedule(Clock::TimePoint due, std::shared_ptr<DispatchQueue> queue,
                       std::function<void()> block);
    // Takes a block off the schedule; false when it was already handed over (or never there).
    static bool Cancel(Id id);
    // Hands over everything that is due by the current clock.
    static void FireDueNow();
    // The clock was switched: the helper thread re-reads it.
    static void ClockChanged();
};

}  // namespace plx::platform
