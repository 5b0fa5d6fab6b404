#include "platform/core/Clock.h"

#include "platform/core/DelayedWork.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>

namespace plx::platform {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

// The movable clock's time is read by every timed wait while it holds its own mutex, so it is
// an atomic rather than guarded by the sleeper mutex below (which would invert lock order).
std::atomic<bool> gTestMode{false};
std::atomic<std::int64_t> gTestNanos{0};

// A thread in a timed wait on the movable clock: how to wake it.
struct Sleeper {
    std::mutex* mutex;
    std::condition_variable* cv;
};

struct SleeperList {
    std::mutex mutex;
    std::condition_variable changed;
    std::list<Sleeper> sleepers;
};

SleeperList& Sleepers() {
    static SleeperList* list = new SleeperList;  // never destroyed: detached threads may wait
    return *list;
}

Nanoseconds ToNanos(Clock::Interval interval) {
    double seconds = interval.count();
    if (!(seconds > 0)) return Nanoseconds(0);  // also NaN
    // Anything beyond a century is "never" for our purposes; keep clear of overflow.
    constexpr double kLimit = 100.0 * 365 * 24 * 3600;
    if (seconds > kLimit) seconds = kLimit;
    return Nanoseconds(static_cast<std::int64_t>(std::llround(seconds * 1e9)));
}

}  // namespace

Clock::TimePoint Clock::Now() {
    if (gTestMode.load(std::memory_order_acquire))
        return TimePoint(Nanoseconds(gTestNanos.load(std::memory_order_acquire)));
    return std::chrono::steady_clock::now();
}

Clock::TimePoint Clock::After(Interval interval) { return Now() + ToNanos(interval); }

bool Clock::IsTestClock() { return gTestMode.load(std::memory_order_acquire); }

bool Clock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                      TimePoint deadline, std::function<bool()> const& done) {
    if (!IsTestClock()) return cv.wait_until(lock, deadline, done);
    if (done()) return true;

    // Register without holding the caller's mutex: Advance takes the sleeper list's mutex first
    // and then each sleeper's.
    SleeperList& list = Sleepers();
    lock.unlock();
    std::list<Sleeper>::iterator entry;
    {
        std::lock_guard<std::mutex> guard(list.mutex);
        entry = list.sleepers.insert(list.sleepers.end(), Sleeper{lock.mutex(), &cv});
    }
    list.changed.notify_all();
    lock.lock();
    cv.wait(lock, [&] { return done() || Now() >= deadline; });
    bool result = done();
    lock.unlock();
    {
        std::lock_guard<std::mutex> guard(list.mutex);
        list.sleepers.erase(entry);
    }
    list.changed.notify_all();
    lock.lock();
    return result || done();
}

TestClock::TestClock() {
    gTestNanos.store(std::chrono::steady_clock::now().time_since_epoch().count(),
                     std::memory_order_release);
    gTestMode.store(true, std::memory_order_release);
    DelayedWork::ClockChanged();
}

TestClock::~TestClock() {
    gTestMode.store(false, std::memory_order_release);
    DelayedWork::ClockChanged();
}

void TestClock::Advance(Clock::Interval interval) {
    Nanoseconds step = ToNanos(interval);
    SleeperList& list = Sleepers();
    {
        std::lock_guard<std::mutex> guard(list.mutex);
        gTestNanos.fetch_add(step.count(), std::memory_order_acq_rel);
        // Taking each sleeper's mutex once makes sure it is either before its check of the time
        // (and will see the new one) or inside its wait (and gets the notification).
        for (Sleeper const& sleeper : list.sleepers) {
            { std::lock_guard<std::mutex> sleeperGuard(*sleeper.mutex); }
            sleeper.cv->notify_all();
        }
    }
    DelayedWork::FireDueNow();
}

void TestClock::WaitForSleepers(std::size_t count) {
    SleeperList& list = Sleepers();
    std::unique_lock<std::mutex> lock(list.mutex);
    list.changed.wait(lock, [&] { return list.sleepers.size() >= count; });
}

}  // namespace plx::platform
