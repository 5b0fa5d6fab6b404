/*
 * Carries one piece of work from waiting through executing to finished, with the phase and the
 * cancel flag guarded by the operation's mutex. Run decides whether the body is still wanted,
 * calls Main and ends in Finish, which wakes the threads in WaitUntilFinished.
 */
#include "platform/core/Operation.h"

#include "platform/core/OperationQueue.h"
#include "platform/core/ThreadPool.h"

#include <utility>

namespace plx::platform {

std::shared_ptr<Operation> Operation::Make(std::function<void()> body) {
    return Make(Body([body = std::move(body)](Operation&) {
        // An empty function makes an operation that does nothing; calling it would throw
        // std::bad_function_call.
        if (body) body();
    }));
}

std::shared_ptr<Operation> Operation::Make(Body body) {
    auto operation = std::make_shared<Operation>();
    operation->body_ = std::move(body);
    return operation;
}

Operation::~Operation() = default;

void Operation::Cancel() {
    std::shared_ptr<void> queue;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (cancelled_ || phase_ == Phase::Finished) return;
        cancelled_ = true;
        if (phase_ == Phase::Waiting) queue = queue_.lock();
    }
    // Called with the operation's mutex released, because Finish locks it again. If the queue is
    // already gone, only the flag stays set.
    if (queue) OperationQueue::Withdraw(queue, *this);
}

bool Operation::IsCancelled() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return cancelled_;
}

bool Operation::IsExecuting() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return phase_ == Phase::Executing;
}

bool Operation::IsFinished() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return phase_ == Phase::Finished;
}

void Operation::SetPriority(OperationPriority priority) {
    std::lock_guard<std::mutex> guard(mutex_);
    priority_ = priority;
}

OperationPriority Operation::Priority() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return priority_;
}

void Operation::WaitUntilFinished() const {
    ThreadPool::Blocking waiting;
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return phase_ == Phase::Finished; });
}

void Operation::Main() {
    if (body_) body_(*this);
}

void Operation::Run() {
    bool run;
    {
        // The flag is read and the phase changed under one lock, so a Cancel either comes first
        // and the body is skipped, or comes later and only sets the flag.
        std::lock_guard<std::mutex> guard(mutex_);
        if (phase_ != Phase::Waiting) return;
        run = !cancelled_;
        if (run) phase_ = Phase::Executing;
    }
    if (!run) {
        Finish();
        return;
    }
    // A destructor does the finishing so that waiting threads are released even when Main throws.
    struct FinishOnExit {
        Operation& operation;
        ~FinishOnExit() { operation.Finish(); }
    } finish{*this};
    Main();
}

void Operation::Finish() {
    // Declared outside the locked scope so that whatever the body captured is destroyed after the
    // mutex is released; those destructors may then use this operation.
    Body dropped;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        phase_ = Phase::Finished;
        queue_.reset();
        dropped = std::move(body_);  // what the body holds goes with the work done
    }
    finished_.notify_all();
}

}  // namespace plx::platform
