/*
 * Holds operations back until suspension and the limit allow a start, then hands them to a
 * dispatch queue. Add files an operation in the shared State, StartReady moves what may start from
 * waiting to running, and RunOne runs it and calls StartReady again, so each end makes room for
 * the next. Blocks run in place on a caller's thread count against the same limit. One mutex
 * guards the changing fields, and operations are run, finished and cancelled outside it.
 */
#include "platform/core/OperationQueue.h"

#include "platform/core/Log.h"
#include "platform/core/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plx::platform {
namespace {

using OperationPtr = std::shared_ptr<Operation>;
// Waiting operations in starting order: higher priority first, then first added.
using Key = std::pair<int, std::uint64_t>;

}  // namespace

struct OperationQueue::State : std::enable_shared_from_this<OperationQueue::State> {
    std::string name;
    mutable std::mutex mutex;
    std::condition_variable changed;
    int maxConcurrent = kUnlimited;
    std::shared_ptr<DispatchQueue> underlying;
    bool suspended = false;
    // Grows with each filed operation, which keeps keys unique and orders equal priorities by age.
    std::uint64_t added = 0;
    std::map<Key, OperationPtr> waiting;
    // Leads from an operation to its place in `waiting`; the two maps change together under the
    // mutex.
    std::unordered_map<Operation const*, Key> keyOf;
    // Also holds operations handed to the dispatch queue that have not begun there.
    std::vector<OperationPtr> running;
    // Blocks running in place on their callers' threads.
    std::size_t inPlace = 0;

    std::size_t Busy() const { return running.size() + inPlace; }
    void StartReady();
    void RunOne(OperationPtr const& operation);
};

namespace {

// The queue whose operation the calling thread runs, to catch waits for oneself.
thread_local void const* tRunningFor = nullptr;

}  // namespace

void OperationQueue::State::StartReady() {
    std::vector<OperationPtr> starting;
    std::shared_ptr<DispatchQueue> target;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // With a limit of 3, one operation running and one block in place, Busy() is 2: one more
        // moves over, Busy() becomes 3 and the loop ends.
        while (!suspended && !waiting.empty() &&
               (maxConcurrent == kUnlimited ||
                Busy() < static_cast<std::size_t>(maxConcurrent))) {
            OperationPtr operation = std::move(waiting.begin()->second);
            waiting.erase(waiting.begin());
            keyOf.erase(operation.get());
            running.push_back(operation);
            starting.push_back(std::move(operation));
        }
        // Chosen under the lock, so the whole batch goes to one queue even if the underlying queue
        // is replaced meanwhile.
        target = underlying ? underlying : DispatchQueue::Global();
    }
    for (OperationPtr& operation : starting) {
        // The closure owns both the State and the operation, so they live until it has run, even
        // if the OperationQueue is destroyed first.
        target->Async([self = shared_from_this(), operation = std::move(operation)] {
            self->RunOne(operation);
        });
    }
}

void OperationQueue::State::RunOne(OperationPtr const& operation) {
    struct Done {
        State& state;
        OperationPtr const& operation;
        void const* saved = tRunningFor;
        // A destructor does this so that the slot is also given back when an exception unwinds
        // through here.
        ~Done() {
            // Put back rather than cleared: the thread may have been in the middle of work for
            // another queue.
            tRunningFor = saved;
            {
                std::lock_guard<std::mutex> guard(state.mutex);
                auto found = std::find(state.running.begin(), state.running.end(), operation);
                if (found != state.running.end()) state.running.erase(found);
            }
            state.changed.notify_all();
            state.StartReady();
        }
    } done{*this, operation};
    tRunningFor = this;
    operation->Run();
}

OperationQueue::OperationQueue(std::string name) : state_(std::make_shared<State>()) {
    state_->name = std::move(name);
}

OperationQueue::~OperationQueue() {
    CancelAll();
    // The calling operation is itself still executing, so the wait below would never end.
    if (tRunningFor == state_.get()) return;
    // Operations handed to the underlying queue but not begun will do nothing when they get
    // there (they are cancelled); waiting for them could wait for ever on a suspended queue, or
    // on the main queue when this is the main thread.
    ThreadPool::Blocking waiting;
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->changed.wait(lock, [&] {
        return state_->inPlace == 0 &&
               std::none_of(state_->running.begin(), state_->running.end(),
                            [](OperationPtr const& operation) { return operation->IsExecuting(); });
    });
}

std::string const& OperationQueue::Name() const { return state_->name; }

void OperationQueue::SetMaxConcurrent(int count) {
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        // 0 and -5 both become 1, while -1 (kUnlimited) stays as it is.
        state_->maxConcurrent = count == kUnlimited ? kUnlimited : std::max(count, 1);
    }
    // A higher limit may let operations start now; a lower one stops nothing, it only holds back
    // new starts until Busy() has dropped below it.
    state_->StartReady();
}

int OperationQueue::MaxConcurrent() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->maxConcurrent;
}

void OperationQueue::SetUnderlyingQueue(std::shared_ptr<DispatchQueue> queue) {
    std::lock_guard<std::mutex> guard(state_->mutex);
    // Affects later starts only; operations already dispatched stay on the queue they were given
    // to.
    state_->underlying = std::move(queue);
}

std::shared_ptr<DispatchQueue> OperationQueue::UnderlyingQueue() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->underlying;
}

void OperationQueue::SetSuspended(bool suspended) {
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        state_->suspended = suspended;
    }
    if (!suspended) state_->StartReady();
}

bool OperationQueue::IsSuspended() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->suspended;
}

void OperationQueue::Add(std::shared_ptr<Operation> operation) {
    if (!operation) return;
    bool cancelled;
    int priority;
    {
        std::lock_guard<std::mutex> guard(operation->mutex_);
        if (operation->phase_ != Operation::Phase::Waiting || !operation->queue_.expired()) {
            Log::Write(Log::Level::Error,
                       "OperationQueue " + state_->name + ": operation added twice");
            return;
        }
        cancelled = operation->cancelled_;
        // Set under the same lock as the check above, so of two threads adding one operation only
        // the first gets through.
        if (!cancelled) operation->queue_ = state_;
        priority = static_cast<int>(operation->priority_);
    }
    // An operation cancelled beforehand finishes here without taking a slot, even while the queue
    // is suspended.
    if (cancelled) {
        operation->Finish();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        // The map sorts upwards, so the priority is negated: values 1 and then 5 give keys {-1, 1}
        // and {-5, 2}, and the second starts first.
        Key key{-priority, ++state_->added};
        // Must come before the next line, which moves the pointer away.
        state_->keyOf.emplace(operation.get(), key);
        state_->waiting.emplace(key, std::move(operation));
    }
    state_->StartReady();
}

std::shared_ptr<Operation> OperationQueue::AddBlock(std::function<void()> block,
                                                    OperationPriority priority) {
    std::shared_ptr<Operation> operation = Operation::Make(std::move(block));
    // Has to precede Add, which builds the key from the priority.
    operation->SetPriority(priority);
    Add(operation);
    return operation;
}

bool OperationQueue::EnterInPlace(void const*& saved) {
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        // Tested and counted under one lock, so nobody can take the slot in between; a waiting
        // operation also refuses the block, which would otherwise overtake it.
        if (state_->suspended || state_->underlying || !state_->waiting.empty() ||
            (state_->maxConcurrent != kUnlimited &&
             state_->Busy() >= static_cast<std::size_t>(state_->maxConcurrent)))
            return false;
        ++state_->inPlace;
    }
    saved = tRunningFor;
    tRunningFor = state_.get();
    return true;
}

void OperationQueue::LeaveInPlace(void const* saved) {
    // Must run on the thread that entered, as the marker is thread-local.
    tRunningFor = saved;
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        --state_->inPlace;
    }
    state_->changed.notify_all();
    // Operations added during the block may have been held back by the slot it took.
    state_->StartReady();
}

void OperationQueue::Withdraw(std::shared_ptr<void> const& state, Operation& operation) {
    auto* self = static_cast<State*>(state.get());
    // Keeps the operation alive after its map entry is erased, until Finish has returned outside
    // the lock.
    OperationPtr withdrawn;
    {
        std::lock_guard<std::mutex> guard(self->mutex);
        auto key = self->keyOf.find(&operation);
        if (key == self->keyOf.end()) return;  // already started: it sees the flag itself
        auto entry = self->waiting.find(key->second);
        withdrawn = std::move(entry->second);
        self->waiting.erase(entry);
        self->keyOf.erase(key);
    }
    withdrawn->Finish();
    // `waiting` may now be empty, which WaitUntilAllFinished looks for; no slot was freed, so
    // nothing needs starting.
    self->changed.notify_all();
}

void OperationQueue::CancelAll() {
    std::vector<OperationPtr> dropped;
    std::vector<OperationPtr> running;
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        for (auto& [key, operation] : state_->waiting) dropped.push_back(std::move(operation));
        state_->waiting.clear();
        state_->keyOf.clear();
        // A copy, because operations that end meanwhile remove themselves from the shared list.
        running = state_->running;
    }
    for (OperationPtr const& operation : dropped) {
        {
            std::lock_guard<std::mutex> guard(operation->mutex_);
            operation->cancelled_ = true;
        }
        operation->Finish();
    }
    for (OperationPtr const& operation : running) operation->Cancel();
    state_->changed.notify_all();
}

void OperationQueue::WaitUntilAllFinished() {
    if (tRunningFor == state_.get()) {
        Log::Write(Log::Level::Error, "OperationQueue " + state_->name +
                                          ": waiting for itself from its own operation");
        return;
    }
    ThreadPool::Blocking waiting;
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->changed.wait(lock, [&] {
        // Stricter than the destructor's wait: dispatched operations that have not begun count
        // too.
        return state_->waiting.empty() && state_->running.empty() && state_->inPlace == 0;
    });
}

std::size_t OperationQueue::OperationCount() const {
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->waiting.size() + state_->Busy();
}

}  // namespace plx::platform
