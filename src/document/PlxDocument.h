#pragma once

// The document object of one open file: it owns one hypertext and the queues its agent work runs
// on.
//
// STAND-IN: only the queues, the closing flag, the edited state and the hand-over of the hypertext
// at the end, which the note model's queue crossings need. Grown when the document object is
// built (windows, undo, saving, views, exporters, error list).
//
// Queues:
//   - WorkQueue(): one serial dispatch queue for the whole process,
//   "com.morlenby.plenthorn.agents",
//     shared by every document; agent work runs there. Made on first use; every document answers
//     the same queue, until it begins to close: then it answers null, so that no new work is
//     queued for a document on its way out.
//   - AgentQueue(): this document's operation queue "Agent Operations", one operation at a time,
//     running on the work queue. Made on first use (null before that is not observable: the
//     accessor makes it).
//
// Lifetime: the document object is held by a shared pointer (the hypertext keeps a weak one, so
// it sees null once the object is gone). When it is destroyed it cancels its agent operations and
// hands its hypertext to the main queue, which deletes it 0.1 s later (on the clock of Clock.h):
// blocks that the last events queued on the main queue still find the hypertext in place.
//
// Thread safety: every member may be called from any thread.

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/core/UndoManager.h"

namespace plx {

class Hypertext;
class Node;

namespace platform {
class DispatchQueue;
class OperationQueue;
}  // namespace platform

class PlxDocument : public std::enable_shared_from_this<PlxDocument> {
public:
    // How long the hypertext outlives its document object, on the main queue.
    static constexpr double kHypertextDeleteDelay = 0.1;

    // Takes the hypertext and becomes its document object.
    static std::shared_ptr<PlxDocument> Create(std::unique_ptr<Hypertext> hypertext);
    ~PlxDocument();
    PlxDocument(PlxDocument const&) = delete;
    PlxDocument& operator=(PlxDocument const&) = delete;

    Hypertext* GetHypertext() const { return hypertext_.get(); }
    // The document's one undo manager, shared by its windows. Emptied when the document object
    // goes, before its notes: undo records hold notes by pointer.
    platform::UndoManager* UndoManager() { return &undoManager_; }

    // The process-wide serial queue of agent work, whether or not a document is open.
    static std::shared_ptr<platform::DispatchQueue> SharedWorkQueue();
    // The shared work queue; null once the document has begun to close.
    std::shared_ptr<platform::DispatchQueue> WorkQueue() const;
    // "Agent Operations": one operation at a time on the work queue.
    platform::OperationQueue* AgentQueue() const;

    // Sets the closing flag, cancels the agent operations that wait and suspends the rest.
    void Closed();
    bool IsClosing() const { return closing_.load(); }

    // Waiting agent operations do not start until ResumeAgents.
    void SuspendAgents();
    void ResumeAgents();

    // The edited state: SetModified marks the document edited (whatever the flag); the change
    // count counts changes done (UpdateChangeCount(0)).
    void SetModified(bool flag);
    bool IsModified() const { return modified_.load(); }
    void UpdateChangeCount(int kind);
    int ChangeCount() const { return changeCount_.load(); }

private:
    explicit PlxDocument(std::unique_ptr<Hypertext> hypertext);

    std::unique_ptr<Hypertext> hypertext_;
    platform::UndoManager undoManager_;
    mutable std::mutex queueMutex_;
    mutable std::unique_ptr<platform::OperationQueue> agentQueue_;
    std::atomic<bool> closing_{false};
    std::atomic<bool> modified_{false};
    std::atomic<int> changeCount_{0};
};

}  // namespace plx
