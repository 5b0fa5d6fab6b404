#pragma once

// Keeps the edited marks of a document's windows in step with the document. Modification reports
// come in bursts, from the main thread and from the agent worker alike; this object turns them
// into at most one pending update at a time, which runs on the main queue.
//
// The pending update marks every window of the document with the flag most recently asked for
// when it runs, not the one it was queued with: a burst that ends in "not modified" leaves the
// windows clean.
//
// Thread safety: SetModified and MarkAllWindowsAsClean may be called from any thread; WillClose
// and the destructor on the main thread. Windows are read and marked only by the main-queue
// tasks.

#include <atomic>
#include <memory>

#include "platform/core/Mutex.h"

namespace plx {

class PlxDocument;

namespace platform {
class Operation;
class OperationQueue;
}  // namespace platform

class PlxDocumentUpdates {
public:
    explicit PlxDocumentUpdates(std::weak_ptr<PlxDocument> document);
    ~PlxDocumentUpdates();
    PlxDocumentUpdates(PlxDocumentUpdates const&) = delete;
    PlxDocumentUpdates& operator=(PlxDocumentUpdates const&) = delete;

    // Asks for the windows' edited marks to become `flag`.
    void SetModified(bool flag);
    // Cancels any pending update and marks every window not edited.
    void MarkAllWindowsAsClean();
    // The document is closing: nothing is queued or marked from here on.
    void WillClose();

    bool IsClosing() const { return state_->closing.load(); }
    // Waits until the queued operations have handed their tasks to the main queue. Not from the
    // queue's own operations.
    void Flush();

private:
    // What the queued tasks read after this object may have gone.
    struct State {
        std::atomic<bool> closing{false};
        std::atomic<bool> latest{false};
    };

    std::weak_ptr<PlxDocument> document_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "PlxDocumentUpdates"};
    std::unique_ptr<platform::OperationQueue> queue_ PLX_GUARDED_BY(mutex_);
};

}  // namespace plx
