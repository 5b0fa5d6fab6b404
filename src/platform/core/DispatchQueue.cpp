/*
 * Serial queues store their blocks in a deque and have one drain at a time take them out on a pool
 * thread, while the concurrent queue passes each block straight to the pool. The flag draining_ is
 * the right to run a serial queue's blocks: Add, Resume or an in-place Sync sets it under mutex_,
 * and it stays set until the holder finds nothing to run. A thread-local list records which queues
 * a thread acts for, and Sync consults it to avoid waiting for itself.
 */
#include "platform/core/DispatchQueue.h"

#include "platform/core/DelayedWork.h"
#include "platform/core/DispatchGroup.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ThreadPool.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace plx::platform {
namespace {

// The queues the current thread acts for, innermost last.
thread_local std::vector<DispatchQueue const*> tContext;

// A serial queue gives its pool thread back after this many blocks, so that one busy queue does
// not keep a thread from the others for ever.
constexpr std::size_t kBlocksPerTurn = 64;

// Puts the thread into a context for one block and restores the old one afterwards.
class ScopedContext {
public:
    explicit ScopedContext(std::vector<DispatchQueue const*> context) {
        // saved_ starts empty, so the swap clears the thread's list and keeps the old one for the
        // destructor, which also runs when the block throws.
        saved_.swap(tContext);
        tContext = std::move(context);
    }
    ~ScopedContext() { tContext.swap(saved_); }
    ScopedContext(ScopedContext const&) = delete;
    ScopedContext& operator=(ScopedContext const&) = delete;

private:
    std::vector<DispatchQueue const*> saved_;
};

// Adds one queue to the thread's context for a block run in place, and takes it off again: the
// context around it stays as it is, so it need not be copied (runs in place are frequent).
class ScopedEntry {
public:
    // A null queue makes this a no-op, so Sync needs one code path whether or not the queue is
    // already listed. The pop relies on strict nesting: inner scopes have removed their entries by
    // then.
    explicit ScopedEntry(DispatchQueue const* queue) : queue_(queue) {
        if (queue_) tContext.push_back(queue_);
    }
    ~ScopedEntry() {
        if (queue_) tContext.pop_back();
    }
    ScopedEntry(ScopedEntry const&) = delete;
    ScopedEntry& operator=(ScopedEntry const&) = delete;

private:
    DispatchQueue const* queue_;
};

// Last stop for exceptions on a pool thread. A queued Sync block never gets here with one, because
// its wrapper catches it for the waiting caller.
void RunLogged(std::string const& label, std::function<void()> const& block) {
    try {
        block();
    } catch (std::exception const& e) {
        Log::Write(Log::Level::Error, "DispatchQueue " + label + ": a block threw: " + e.what());
    } catch (...) {
        Log::Write(Log::Level::Error, "DispatchQueue " + label + ": a block threw");
    }
}

}  // namespace

DispatchQueue::DispatchQueue(std::string label, Kind kind)
    : label_(std::move(label)), kind_(kind) {}

DispatchQueue::~DispatchQueue() = default;

std::shared_ptr<DispatchQueue> DispatchQueue::CreateSerial(std::string label) {
    // The constructor is private: make_shared cannot reach it.
    return std::shared_ptr<DispatchQueue>(new DispatchQueue(std::move(label), Kind::Serial));
}

std::shared_ptr<DispatchQueue> DispatchQueue::Global() {
    // Never destroyed: blocks may still be running on it when the process ends.
    static auto* global = new std::shared_ptr<DispatchQueue>(
        new DispatchQueue("com.morlenby.plenthorn.global", Kind::Concurrent));
    return *global;
}

std::shared_ptr<DispatchQueue> DispatchQueue::Main() { return MainQueue::Get().shared_from_this(); }

DispatchQueue* DispatchQueue::Current() {
    // The list goes before the main-thread test: a serial queue's block run in place on the main
    // thread sees its own queue as current.
    if (!tContext.empty()) return const_cast<DispatchQueue*>(tContext.back());
    if (IsMainThread()) return &MainQueue::Get();
    return nullptr;
}

bool DispatchQueue::IsCurrent() const {
    // Looks at the whole list, not just the innermost entry. If a block of A syncs onto B, B's
    // block runs with [A, B], so a Sync back onto A is recognised and runs in place.
    if (std::find(tContext.begin(), tContext.end(), this) != tContext.end()) return true;
    return kind_ == Kind::Main && IsMainThread();
}

DispatchQueue::Context DispatchQueue::CaptureContext() {
    Context context = tContext;
    // The main thread acts for the main queue even with an empty list, so that is written down
    // before the list goes to another thread. It goes first, as the outermost.
    if (IsMainThread()) {
        DispatchQueue const* main = &MainQueue::Get();
        if (std::find(context.begin(), context.end(), main) == context.end())
            context.insert(context.begin(), main);
    }
    return context;
}

void DispatchQueue::Async(Block block) { Add(Item{std::move(block), {}}); }

void DispatchQueue::Async(DispatchGroup const& group, Block block) {
    // Counted on the caller's thread before the block is added; otherwise a Wait right after this
    // call could find 0 and return early.
    group.Enter();
    Add(Item{[group, block = std::move(block)] {
                 // Leaving in a destructor lowers the count even when the block throws. Without
                 // that, waiters on the group would never wake.
                 struct LeaveOnExit {
                     DispatchGroup const& group;
                     ~LeaveOnExit() { group.Leave(); }
                 } leave{group};
                 block();
             },
             {}});
}

void DispatchQueue::Sync(Block block) {
    if (kind_ == Kind::Concurrent || IsCurrent()) {
        // No second entry when the queue is already listed. The global queue is entered here if
        // the caller is not running on it yet.
        ScopedEntry entry(IsCurrent() ? nullptr : this);
        block();
        return;
    }

    if (kind_ == Kind::Serial && syncOnCaller_.load(std::memory_order_relaxed) &&
        RunInPlaceIfIdle(block))
        return;

    struct Completion {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::exception_ptr error;
    };
    // Shared, because the worker still calls notify_all after setting finished, when the caller
    // may already have woken and returned. The block itself can be captured by reference: the
    // caller stays here until it has run.
    auto completion = std::make_shared<Completion>();
    Add(Item{[completion, &block] {
                 try {
                     block();
                 } catch (...) {
                     // Stored before finished is set under the mutex, so the caller sees it once
                     // its wait ends.
                     completion->error = std::current_exception();
                 }
                 {
                     std::lock_guard<std::mutex> guard(completion->mutex);
                     completion->finished = true;
                 }
                 completion->done.notify_all();
             },
             CaptureContext()});
    ThreadPool::Blocking waiting;
    std::unique_lock<std::mutex> lock(completion->mutex);
    completion->done.wait(lock, [&] { return completion->finished; });
    if (completion->error) std::rethrow_exception(completion->error);
}

bool DispatchQueue::RunInPlaceIfIdle(Block const& block) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Waiting blocks also rule out running in place, since this block would overtake them.
        if (draining_ || suspendCount_ > 0 || !items_.empty()) return false;
        draining_ = true;  // held: blocks added meanwhile wait, as behind any running block
    }
    // Kept until the queue has been given back. Letting it escape here would leave draining_ set
    // with no drain to clear it, and later blocks would never start.
    std::exception_ptr error;
    {
        // The main queue need not be added on the main thread: it is current there anyway.
        ScopedEntry entry(this);
        try {
            block();
        } catch (...) {
            error = std::current_exception();
        }
    }
    bool more = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Blocks added meanwhile found draining_ set and started no drain, so this thread must do
        // it. With one such block, more is true, draining_ stays set and passes to the drain that
        // WorkArrived starts. If the queue was suspended meanwhile, the flag is cleared and Resume
        // starts the drain.
        more = suspendCount_ == 0 && !items_.empty();
        if (!more) draining_ = false;
    }
    if (more) WorkArrived();
    if (error) std::rethrow_exception(error);
    return true;
}

void DispatchQueue::After(Clock::Interval delay, Block block) {
    DelayedWork::Schedule(Clock::After(delay), shared_from_this(), std::move(block));
}

void DispatchQueue::Suspend() {
    if (kind_ == Kind::Concurrent) {
        Log::Write(Log::Level::Error, "DispatchQueue " + label_ + ": cannot be suspended");
        return;
    }
    // Only the count changes; a running drain looks at it before taking its next block.
    std::lock_guard<std::mutex> guard(mutex_);
    ++suspendCount_;
}

void DispatchQueue::Resume() {
    if (kind_ == Kind::Concurrent) return;
    bool arrived = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (suspendCount_ == 0) {
            Log::Write(Log::Level::Error, "DispatchQueue " + label_ + ": Resume without Suspend");
            return;
        }
        // After two Suspends the first Resume leaves 1 and starts nothing. A drain that still
        // holds draining_ carries on by itself, so a second one must not be started.
        if (--suspendCount_ == 0 && !items_.empty() && !draining_) {
            draining_ = true;
            arrived = true;
        }
    }
    itemAdded_.notify_all();
    if (arrived) WorkArrived();
}

bool DispatchQueue::IsSuspended() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return suspendCount_ > 0;
}

void DispatchQueue::Add(Item item) {
    if (kind_ == Kind::Concurrent) {
        // Concurrent work never enters items_, so neither mutex_ nor the suspend count applies to
        // it. The captured pointer keeps the queue alive until the block has run.
        ThreadPool::Submit(
            [self = shared_from_this(), item = std::move(item)]() mutable { self->RunItem(item); });
        return;
    }
    bool arrived = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        items_.push_back(std::move(item));
        // Set under the same lock as the insertion, so of two threads adding at once only one
        // starts a drain. On a suspended queue the item just waits for Resume.
        if (!draining_ && suspendCount_ == 0) {
            draining_ = true;
            arrived = true;
        }
    }
    itemAdded_.notify_all();
    if (arrived) WorkArrived();
}

void DispatchQueue::WorkArrived() {
    ThreadPool::Submit([self = shared_from_this()] { self->DrainOnWorker(); });
}

void DispatchQueue::DrainOnWorker() {
    for (std::size_t ran = 0;; ++ran) {
        Item item;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // Tested before the turn limit, so a queue with exactly 64 blocks ends here and gives
            // up draining_. With 65, the loop breaks after the 64th and a new turn runs the last
            // one.
            if (suspendCount_ > 0 || items_.empty()) {
                draining_ = false;
                return;
            }
            if (ran == kBlocksPerTurn) break;  // draining_ stays set: the next turn continues
            item = std::move(items_.front());
            items_.pop_front();
        }
        // Runs without mutex_, so the block may add to, suspend or resume its own queue.
        RunItem(item);
    }
    ThreadPool::Submit([self = shared_from_this()] { self->DrainOnWorker(); });
}

// Stops early when the queue is empty or suspended, and leaves draining_ as it was, unlike
// DrainOnWorker.
std::size_t DispatchQueue::RunItems(std::size_t limit) {
    std::size_t ran = 0;
    while (ran < limit) {
        Item item;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (suspendCount_ > 0 || items_.empty()) break;
            item = std::move(items_.front());
            items_.pop_front();
        }
        RunItem(item);
        ++ran;
    }
    return ran;
}

std::size_t DispatchQueue::Waiting() const {
    std::lock_guard<std::mutex> guard(mutex_);
    // A running block has already left the deque and is not counted.
    return items_.size();
}

// Takes no lock: the caller must hold mutex_.
bool DispatchQueue::HasRunnableWork() const { return suspendCount_ == 0 && !items_.empty(); }

void DispatchQueue::RunItem(Item& item) {
    // An Async item has an empty context and runs with this queue alone; a Sync item brings the
    // queues of its waiting caller, and this queue goes last as the innermost.
    Context context = std::move(item.context);
    context.push_back(this);
    {
        ScopedContext scope(std::move(context));
        RunLogged(label_, item.block);
    }
    item.block = nullptr;  // what the block holds goes now, not when the next block replaces it
}

}  // namespace plx::platform
