#pragma once

// A queue of operations (Operation.h) with a limit on how many run at once.
//
// Order: waiting operations start highest priority first, and in the order they were added among
// equal priorities, whenever fewer than `MaxConcurrent` run and the queue is not suspended. With
// a limit of 1 they run one at a time, each seeing everything the earlier ones wrote.
//
// Where they run: on the underlying dispatch queue when one is set (a serial queue shared by
// several operation queues serialises all their operations; the main queue makes them run on the
// main thread), else on the global queue.
//
// Suspension is a flag, not a count: `SetSuspended(false)` undoes any number of
// `SetSuspended(true)`. It keeps waiting operations from starting; running ones go on.
//
// `CancelAll` cancels every operation: waiting ones are dropped at once (they finish without
// running, also while the queue is suspended), running ones see IsCancelled(). `Operation::Cancel`
// on a waiting operation drops it at once too.
//
// The destructor cancels everything and waits for the operations whose work has begun (unless
// called from one of them), so no operation outlives its queue's owner by surprise. Operations
// already handed to the underlying queue but not begun are not waited for: they do nothing when
// they get their turn.
//
// Thread safety: every member may be called from any thread. `WaitUntilAllFinished` must not be
// called from one of the queue's own operations (it would wait for itself); such a call is logged
// and returns at once. With the main queue underneath, do not wait for the queue on the main
// thread: its operations could never run.

#include "platform/core/DispatchQueue.h"
#include "platform/core/Operation.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace plx::platform {

class OperationQueue {
public:
    static constexpr int kUnlimited = -1;

    explicit OperationQueue(std::string name = {});
    ~OperationQueue();
    OperationQueue(OperationQueue const&) = delete;
    OperationQueue& operator=(OperationQueue const&) = delete;

    std::string const& Name() const;

    // At most this many operations run at once (kUnlimited, the default, or at least 1).
    void SetMaxConcurrent(int count);
    int MaxConcurrent() const;
    // Set it before adding operations; null goes back to the global queue.
    void SetUnderlyingQueue(std::shared_ptr<DispatchQueue> queue);
    std::shared_ptr<DispatchQueue> UnderlyingQueue() const;

    void SetSuspended(bool suspended);
    bool IsSuspended() const;

    // An operation that was already added to a queue, or has finished, is not added again.
    void Add(std::shared_ptr<Operation> operation);
    std::shared_ptr<Operation> AddBlock(std::function<void()> block,
                                        OperationPriority priority = OperationPriority::Normal);

    // Runs the block at once, on the calling thread, as an operation of this queue, when the
    // queue could start it now without a wait: not suspended, nothing waiting, fewer than the
    // limit running and no underlying queue set. Answers false, having run nothing, otherwise.
    // Nothing is allocated for it: callers run short blocks this way very often.
    template <class Block>
    bool RunInPlaceIfIdle(Block&& block) {
        void const* saved = nullptr;
        if (!EnterInPlace(saved)) return false;
        struct Leave {
            OperationQueue& queue;
            void const* saved;
            ~Leave() { queue.LeaveInPlace(saved); }
        } leave{*this, saved};
        block();
        return true;
    }

    void CancelAll();
    // Waits until no operation waits or runs (while suspended with operations waiting, until the
    // queue is resumed or they are cancelled).
    void WaitUntilAllFinished();
    // Operations waiting or running.
    std::size_t OperationCount() const;

private:
    friend class Operation;
    struct State;
    // Counts a block run in place as running when the queue is idle (then answers true, with
    // what the thread ran for before); LeaveInPlace ends it.
    bool EnterInPlace(void const*& saved);
    void LeaveInPlace(void const* saved);
    static void Withdraw(std::shared_ptr<void> const& state, Operation& operation);
    std::shared_ptr<State> state_;
};

}  // namespace plx::platform
