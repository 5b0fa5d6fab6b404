#pragma once

// The clock that delayed work, timers and timed waits are measured on.
//
// Normally it is the monotonic system clock. A test can replace it with a movable clock
// (`TestClock`) that stands still until the test moves it, so that nothing that depends on
// time passing ever needs the test to sleep:
//   - delayed blocks (`DispatchQueue::After`) and timers (`Timer`) become due when the clock is
//     moved past their time; `TestClock::Advance` hands every block that became due to its queue
//     before it returns (main-queue work then runs when the test drives the main queue);
//   - timed waits (`DispatchGroup::Wait` with a time-out, `Clock::WaitUntil`) end when their work
//     is done or when the clock is moved past their deadline; `TestClock::WaitForSleepers` lets a
//     test move the clock only once a thread is really waiting.
//
// Thread safety: every function here may be called from any thread. Switch clocks (make or
// destroy a `TestClock`) only while no thread is in a timed wait.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace plx::platform {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Intervals are seconds as a double; integral chrono durations (500ms, 7s) convert implicitly.
    using Interval = std::chrono::duration<double>;

    // The current time of whichever clock is in use.
    static TimePoint Now();
    // Now() plus the interval; a negative or NaN interval counts as 0, a huge one saturates.
    static TimePoint After(Interval interval);
    static bool IsTestClock();

    // Waits on `cv` (whose mutex `lock` holds) until `done()` is true or the clock reaches
    // `deadline`; answers done(). The lock may be released and re-taken meanwhile (as with any
    // condition-variable wait); done() is always called with the lock held.
    static bool WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                          TimePoint deadline, std::function<bool()> const& done);
};

// While one exists, the process runs on a movable clock that starts at the real time of its
// making and moves only when told. Make at most one at a time (typically one per test).
class TestClock {
public:
    TestClock();
    ~TestClock();  // back to the real clock; work still waiting keeps its due times
    TestClock(TestClock const&) = delete;
    TestClock& operator=(TestClock const&) = delete;

    // Moves the clock forward (a negative interval is ignored). Before it returns, threads in a
    // timed wait whose deadline has passed are woken and every delayed block that became due has
    // been added to its queue, in order of due time (blocks due at the same time in the order
    // they were scheduled).
    void Advance(Clock::Interval interval);
    Clock::TimePoint Now() const { return Clock::Now(); }

    // Blocks until at least `count` threads are in a timed wait on this clock.
    void WaitForSleepers(std::size_t count);
};

}  // namespace plx::platform
