#pragma once

// Queues of blocks, run on worker threads (serial and global queues) or on the main thread (the
// main queue, see MainQueue.h).
//
// Serial queue (`CreateSerial`):
//   - Blocks run one at a time, in the order they were added (Async, Sync and due After blocks
//     alike, each in the order it reached the queue). Everything a block wrote is visible to the
//     blocks that run after it on the same queue; no locking is needed for data that only the
//     queue's blocks touch.
//   - Blocks run on pool threads, not on one fixed thread: thread-local state does not carry over
//     from one block to the next.
//   - `RunSyncOnCaller(true)`, for queues that only serialise short computations (the calendar
//     queues): a `Sync` that finds the queue idle runs its block on the calling thread, with the
//     queue held meanwhile (blocks added in the meantime wait for it), which saves handing it to a
//     pool thread only to wait for it. Off by default: a `Sync` block runs on a pool thread.
//   - `Suspend` keeps waiting blocks from starting until as many `Resume`s as `Suspend`s; it does
//     not interrupt a block that is running. Blocks added meanwhile wait (a `Sync` onto a
//     suspended queue waits until it is resumed).
//   - The queue lives as long as someone holds it or it has blocks waiting or running.
// Global queue (`Global`): concurrent; blocks start in the order they were added, each on a pool
//   thread, and may run at the same time. It cannot be suspended.
//
// Synchronous dispatch onto the queue the caller is already running on (directly, or because the
// caller runs a block that another thread dispatched synchronously from that queue and is waiting
// for) would wait for itself. Such a `Sync` runs its block in place, at once, on the calling
// thread: the queue is held by the caller, so the block is still alone on it. A `Sync` onto the
// global queue always runs in place, on the calling thread.
//
// A block that throws: a `Sync` passes the exception on to its caller; from an `Async` block it is
// logged and dropped.
//
// Thread safety: every member function may be called from any thread.

#include "platform/core/Clock.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plx::platform {

class DispatchGroup;

class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<DispatchQueue> CreateSerial(std::string label);
    // The process-wide concurrent queue.
    static std::shared_ptr<DispatchQueue> Global();
    // The main queue (the same object as MainQueue::Get()).
    static std::shared_ptr<DispatchQueue> Main();
    // The queue whose block the calling thread is running (the innermost, when a synchronous
    // dispatch runs a block on behalf of a waiting caller); on the main thread outside any other
    // queue's block, the main queue; otherwise null.
    static DispatchQueue* Current();

    virtual ~DispatchQueue();
    DispatchQueue(DispatchQueue const&) = delete;
    DispatchQueue& operator=(DispatchQueue const&) = delete;

    std::string const& Label() const { return label_; }
    bool IsSerial() const { return kind_ != Kind::Concurrent; }
    // Whether the calling thread runs a block of this queue, or acts for it as Current() says.
    bool IsCurrent() const;

    // Adds the block and returns at once.
    void Async(Block block);
    // Adds the block as one member of the group: the group counts it from now until it has run.
    void Async(DispatchGroup const& group, Block block);
    // Adds the block and waits until it has run (see above for the queue the caller is on).
    void Sync(Block block);
    // Adds the block once the clock (Clock.h; movable in tests) has moved on by `delay`.
    void After(Clock::Interval delay, Block block);

    void Suspend();
    void Resume();  // a Resume without a Suspend is logged and ignored
    // Serial queues: whether a Sync onto the idle queue runs its block on the calling thread.
    void RunSyncOnCaller(bool flag) { syncOnCaller_.store(flag, std::memory_order_relaxed); }
    bool IsSuspended() const;
    // How many blocks wait to start (tests use it to act once a Sync has been queued).
    std::size_t Waiting() const;

protected:
    enum class Kind { Serial, Concurrent, Main };
    DispatchQueue(std::string label, Kind kind);

    // The queues the calling thread acts for, innermost last.
    using Context = std::vector<DispatchQueue const*>;
    struct Item {
        Block block;
        Context context;  // who waits for it (Sync), besides this queue
    };

    // Runs at most `limit` blocks in order, while not suspended; answers how many ran.
    std::size_t RunItems(std::size_t limit);
    // Serial and main queues: work arrived for a queue that was idle (or was resumed).
    virtual void WorkArrived();
    // Main queue: whether work is waiting and a drain could start.
    bool HasRunnableWork() const;

    mutable std::mutex mutex_;
    std::condition_variable itemAdded_;

private:
    friend class MainQueue;
    void Add(Item item);
    void RunItem(Item& item);
    void DrainOnWorker();
    // Sync onto an idle serial queue: runs the block on the calling thread with the queue held.
    // False, having run nothing, when the queue is busy, has blocks waiting or is suspended.
    bool RunInPlaceIfIdle(Block const& block);
    static Context CaptureContext();

    std::string const label_;
    Kind const kind_;
    std::deque<Item> items_;
    bool draining_ = false;  // a drain is scheduled or running (serial), or a wake is due (main)
    int suspendCount_ = 0;
    std::atomic<bool> syncOnCaller_{false};
};

}  // namespace plx::platform
