#pragma once

// One unit of work for an OperationQueue.
//
// An operation is waiting, then executing, then finished; it runs at most once. `Cancel` only
// sets a flag: an operation cancelled before it started never runs its body (and counts as
// finished once its queue has dropped it; a queue drops it at once), one that is running sees
// `IsCancelled()` and may stop early. Everything the body wrote is visible to a thread that saw
// `IsFinished()` true or returned from `WaitUntilFinished`.
//
// Make one with a body (`Operation::Make`), or derive and override `Main`. Set the priority before
// adding the operation to a queue.
//
// Thread safety: every member may be called from any thread.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace plx::platform {

// Which waiting operation of a queue starts first: higher first, equal ones in the order added.
enum class OperationPriority : int { VeryLow = -8, Low = -4, Normal = 0, High = 4, VeryHigh = 8 };

class OperationQueue;

class Operation {
public:
    using Body = std::function<void(Operation& self)>;

    static std::shared_ptr<Operation> Make(std::function<void()> body);
    // The body gets the operation, so that it can ask IsCancelled() as it goes.
    static std::shared_ptr<Operation> Make(Body body);

    Operation() = default;
    virtual ~Operation();
    Operation(Operation const&) = delete;
    Operation& operator=(Operation const&) = delete;

    void Cancel();
    bool IsCancelled() const;
    bool IsExecuting() const;
    bool IsFinished() const;

    void SetPriority(OperationPriority priority);
    OperationPriority Priority() const;

    // Waits until the operation has finished (run, or dropped after a cancel). Never call it
    // from the operation's own body.
    void WaitUntilFinished() const;

protected:
    // The work; the default runs the body given to Make.
    virtual void Main();

private:
    friend class OperationQueue;
    enum class Phase { Waiting, Executing, Finished };

    // Called by the queue: runs Main unless cancelled, then finishes.
    void Run();
    void Finish();

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    Phase phase_ = Phase::Waiting;
    bool cancelled_ = false;
    OperationPriority priority_ = OperationPriority::Normal;
    Body body_;
    // The queue that holds the operation while it waits, so that Cancel can drop it at once.
    std::weak_ptr<void> queue_;
};

}  // namespace plx::platform
