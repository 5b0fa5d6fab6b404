#include "document/PlxDocumentUpdates.h"

#include <utility>
#include <vector>

#include "document/DocumentWindow.h"
#include "document/PlxDocument.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Operation.h"
#include "platform/core/OperationQueue.h"

namespace plx {

namespace {

// Queues an operation that hands `task` to the main queue with a weak hold on the operation
// itself, so the task can see whether it was cancelled meanwhile.
void QueueMainTask(platform::OperationQueue& queue,
                   std::function<void(std::weak_ptr<platform::Operation> const&)> task) {
    auto self = std::make_shared<std::weak_ptr<platform::Operation>>();
    auto operation = platform::Operation::Make([self, task = std::move(task)] {
        std::weak_ptr<platform::Operation> const operation = *self;
        platform::MainQueue::Get().Async([operation, task] { task(operation); });
    });
    *self = operation;
    queue.Add(std::move(operation));
}

bool WasCancelled(std::weak_ptr<platform::Operation> const& operation) {
    // An operation that finished and was released is not cancelled: its task proceeds.
    std::shared_ptr<platform::Operation> const held = operation.lock();
    return held && held->IsCancelled();
}

}  // namespace

PlxDocumentUpdates::PlxDocumentUpdates(std::weak_ptr<PlxDocument> document)
    : document_(std::move(document)) {
    platform::MutexLock hold(mutex_);
    queue_ = std::make_unique<platform::OperationQueue>("Update queue");
    queue_->SetMaxConcurrent(1);
}

PlxDocumentUpdates::~PlxDocumentUpdates() { WillClose(); }

void PlxDocumentUpdates::SetModified(bool flag) {
    state_->latest = flag;
    if (state_->closing) return;
    platform::MutexLock hold(mutex_);
    // A pending update takes the newest flag when it runs: one is enough.
    if (!queue_ || queue_->OperationCount() > 0) return;
    QueueMainTask(*queue_, [state = std::weak_ptr<State>(state_), document = document_](
                               std::weak_ptr<platform::Operation> const& operation) {
        std::shared_ptr<State> const held = state.lock();
        if (!held || held->closing || WasCancelled(operation)) return;
        std::shared_ptr<PlxDocument> const owner = document.lock();
        if (!owner) return;
        bool const flag = held->latest;
        for (DocumentWindow* window : owner->WindowControllers())
            if (window->EditedMark() != flag) window->SetEditedMark(flag);
    });
}

void PlxDocumentUpdates::MarkAllWindowsAsClean() {
    state_->latest = false;
    platform::MutexLock hold(mutex_);
    if (!queue_) return;
    queue_->CancelAll();
    // Like a modified update, the task shows the newest flag when it runs: a change made while
    // it waits (an undo right after a save) finds it pending, queues nothing of its own, and
    // would otherwise be shown as clean.
    QueueMainTask(*queue_, [state = std::weak_ptr<State>(state_), document = document_](
                               std::weak_ptr<platform::Operation> const& operation) {
        std::shared_ptr<State> const held = state.lock();
        if (!held) return;
        std::shared_ptr<PlxDocument> const owner = document.lock();
        if (!owner) return;
        for (DocumentWindow* window : owner->WindowControllers()) {
            if (WasCancelled(operation)) return;
            window->SetEditedMark(held->latest);
        }
    });
}

void PlxDocumentUpdates::Flush() {
    platform::MutexLock hold(mutex_);
    if (queue_) queue_->WaitUntilAllFinished();
}

void PlxDocumentUpdates::WillClose() {
    state_->closing = true;
    std::unique_ptr<platform::OperationQueue> queue;
    {
        platform::MutexLock hold(mutex_);
        queue = std::move(queue_);
    }
    if (!queue) return;
    queue->SetSuspended(true);
    queue->CancelAll();
}

}  // namespace plx
