/*
 * Keeps delayed blocks in a map sorted by due time, then id, with a second map from id to due time
 * so that a cancel can rebuild the key. The first add starts a detached thread that sleeps until
 * the earliest due time and then passes due blocks to their queues. On the test clock that thread
 * only waits, and the hand-over happens on the thread that calls FireDueNow.
 */
#include "platform/core/DelayedWork.h"

#include "platform/core/DispatchQueue.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace plx::platform {
namespace {

struct Entry {
    std::shared_ptr<DispatchQueue> queue;
    std::function<void()> block;
};

using Key = std::pair<Clock::TimePoint, DelayedWork::Id>;

class Schedule {
public:
    DelayedWork::Id Add(Clock::TimePoint due, Entry entry) {
        DelayedWork::Id id;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // Rising ids break ties in the key: of ids 4 and 5 with the same due time, 4 goes
            // first. Counting starts at 1.
            id = ++lastId_;
            entries_.emplace(Key{due, id}, std::move(entry));
            dueOf_.emplace(id, due);
            StartThreadLocked();
        }
        // The new entry may be due before the one the thread is sleeping for, so it must look
        // again.
        wake_.notify_all();
        return id;
    }

    bool Cancel(DelayedWork::Id id) {
        // Keep this above the guard: locals die in reverse order, so the mutex is released first.
        Entry dropped;  // destroyed outside the lock: the block may own anything
        std::lock_guard<std::mutex> guard(mutex_);
        auto found = dueOf_.find(id);
        if (found == dueOf_.end()) return false;
        auto entry = entries_.find(Key{found->second, id});
        dropped = std::move(entry->second);
        entries_.erase(entry);
        dueOf_.erase(found);
        return true;
    }

    // Hands over due entries one at a time; firing_ keeps the order when the helper thread and
    // TestClock::Advance get here at once.
    void FireDue() {
        std::lock_guard<std::mutex> firing(firing_);
        for (;;) {
            Entry entry;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                if (entries_.empty()) return;
                auto first = entries_.begin();
                if (first->first.first > Clock::Now()) return;
                entry = std::move(first->second);
                // Erased first because the id is read through the iterator that the next line
                // invalidates. From here on Cancel answers false, even if the block has not run
                // yet.
                dueOf_.erase(first->first.second);
                entries_.erase(first);
            }
            // mutex_ is free here, so other threads can add or cancel meanwhile.
            entry.queue->Async(std::move(entry.block));
        }
    }

    // Passing through the mutex means the thread either has yet to check the clock or is already
    // waiting and gets the notification.
    void Wake() {
        { std::lock_guard<std::mutex> guard(mutex_); }
        wake_.notify_all();
    }

private:
    void StartThreadLocked() {
        if (threadStarted_) return;
        threadStarted_ = true;
        std::thread([this] { Run(); }).detach();
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (Clock::IsTestClock() || entries_.empty()) {
                wake_.wait(lock);  // the test clock moves only through Advance, which fires itself
                continue;
            }
            Clock::TimePoint due = entries_.begin()->first.first;
            if (due > Clock::Now()) {
                wake_.wait_until(lock, due);
                continue;
            }
            // FireDue locks mutex_ itself, after firing_; holding it here would deadlock.
            lock.unlock();
            FireDue();
            lock.lock();
        }
    }

    std::mutex firing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<Key, Entry> entries_;
    std::unordered_map<DelayedWork::Id, Clock::TimePoint> dueOf_;
    DelayedWork::Id lastId_ = 0;
    bool threadStarted_ = false;
};

Schedule& TheSchedule() {
    static Schedule* schedule = new Schedule;  // never destroyed: its thread is detached
    return *schedule;
}

}  // namespace

DelayedWork::Id DelayedWork::Schedule(Clock::TimePoint due, std::shared_ptr<DispatchQueue> queue,
                                      std::function<void()> block) {
    return TheSchedule().Add(due, Entry{std::move(queue), std::move(block)});
}

bool DelayedWork::Cancel(Id id) { return TheSchedule().Cancel(id); }

void DelayedWork::FireDueNow() { TheSchedule().FireDue(); }

void DelayedWork::ClockChanged() { TheSchedule().Wake(); }

}  // namespace plx::platform
