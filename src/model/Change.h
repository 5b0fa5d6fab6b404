#pragma once

// The change dispatcher of one document: its record of changes (ChangeDocket), the counts of
// open change batches and ignore scopes, the registered views, and the serial queue on which
// batches are counted.
//
// How notices flow. Code that changes notes opens a batch (StChanges); each change is recorded
// as facet bits per note (Add). When the outermost batch closes, ChangeFacade::DoChanges takes
// the docket (emptying it in the same step) and runs ExecuteFor on that snapshot for every
// registered view: the view is asked, note by note, whether its text needs a refresh, whether it
// needs an update and whether it needs a new layout; then it is told.
//
// Views are told on the main thread only. A dispatch on the main thread tells each view at once
// (UpdateViewSync: text refresh, then update; then layout, or else update). A dispatch on any
// other thread posts that same whole step for each view to the main queue in one block, and the
// block re-finds its view among the registered ones (and its dispatcher through a weak handle)
// when it runs, so a view that unregistered meanwhile, or a closed document, is left alone.
//
// An ignore scope (StIgnoreChanges) quiets the thread that opened it: what that thread changes is
// not recorded. Changes made meanwhile on other threads (the user's, while a worker runs a quiet
// pass) are recorded and wait, like every change, until no scope and no batch is open; closing
// the last scope dispatches them. An ignore count set directly (Enable) quiets every thread.
//
// The change queue is an operation queue that runs one operation at a time; the counting blocks
// of StChanges and StIgnoreChanges run on it, one at a time, and their callers wait for them.
// WillClose suspends it, cancels what waits, waits for what runs and drops it: from then on no
// batch counts and no view is told anything.
//
// Threads: every member may be called from any thread, except ExecuteFor, UpdateView and
// UpdateViewSync, which use three scratch flags: call them on a dispatch snapshot that one thread
// owns (ChangeFacade::DoChanges does). The counts are atomic; the docket has its own lock; the
// view list and the queue handle have one each.
//
// Lifetime: the document holds its Change through a shared pointer (Hypertext::Changes); blocks
// posted for later hold it weakly.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "model/ChangeDocket.h"
#include "model/ChangeableList.h"
#include "platform/core/Mutex.h"
#include "platform/core/ThreadId.h"

namespace plx {

class Hypertext;

namespace platform {
class OperationQueue;
}

class Change : public std::enable_shared_from_this<Change> {
public:
    // Counts 0, an empty docket, a new change queue.
    Change();
    // The counts and a copy of the docket; not closing; a new change queue; no views.
    Change(Change const& other);
    // A dispatch snapshot: the given entries (TakeForDispatch), counts 0 (they were taken while
    // no batch and no scope was open, whatever opened since); no queue of its own.
    Change(Change const& source, ChangeDocket::Entries taken);
    // Replaces the docket with a copy, copies the hold count and the closing flag, not the
    // ignore count.
    virtual Change& operator=(Change const& other);
    // Suspends, cancels and waits for the queue; clears the docket.
    virtual ~Change();

    virtual ChangeDocket& Docket() { return docket_; }
    // Records nothing while the calling thread is ignoring changes.
    virtual void Add(Node const* note, ChangeFacet facets);
    virtual void Clear();
    virtual void Remove(Node const* note);
    // Sets / reads the ignore count; Enabled() while it is 0. Setting it forgets which threads
    // opened scopes: the count then quiets every thread.
    virtual void Enable(int ignoreCount);
    // Opens (+1) or closes (-1) an ignore scope of the given thread, the one it quiets.
    void BumpIgnore(platform::ThreadId thread, int delta);
    virtual int GetEnabled() const;
    virtual bool Enabled() const;
    virtual bool HasChange(ChangeFacet mask) const;
    virtual bool empty() const;
    // Empty while ignoring.
    virtual NodeSet ChangedNodes() const;
    // Sets / reads the hold count: the depth of open batches.
    virtual int Holding() const;
    virtual void Hold(int holdCount);
    virtual bool IsModified() const;
    virtual bool IsClosing() const;
    // The document begins to close.
    virtual void WillClose();
    // The change queue; null after WillClose. Valid only while the document is open.
    virtual platform::OperationQueue* ChangeQueue() const;
    // Asks the view about every entry of this Change's docket and tells it.
    virtual void ExecuteFor(Changeable* view);
    // ExecuteFor every non-null view of a copy of the list that is not ignoring changes.
    virtual void ExecuteFor(ChangeableList& views, Hypertext* document);
    // Tells the view: at once on the main thread, posted to the main queue from any other.
    virtual void UpdateView(Changeable* view, NodeSet const& update, NodeSet const& layout);
    virtual void UpdateViewSync(Changeable* view, NodeSet const& update, NodeSet const& layout);
    virtual void DocumentHasChanged(Changeable*) {}

    // Runs the block on the change queue and waits for it; answers false (block dropped) when
    // the queue is gone or suspended. Called from a block already on this queue, the block runs
    // at once (waiting would wait for itself).
    bool RunOnQueue(std::function<void()> block);

    // The registered views (until the document object keeps them).
    void AddView(Changeable* view);
    void RemoveView(Changeable* view);
    bool HasView(Changeable const* view) const;
    ChangeableList Views() const;

    // The entries, and the docket emptied, in one step.
    ChangeDocket::Entries TakeDocket() { return docket_.TakeAll(); }
    // For a dispatch: when no batch and no ignore scope is open, the entries, the docket emptied;
    // otherwise (or once the queue is gone) nothing is taken. The decision and the taking run
    // as one block on the change queue, where every batch and scope is counted, so a batch
    // opened by another thread lands wholly before them (nothing taken) or after (what was taken
    // goes out).
    std::optional<ChangeDocket::Entries> TakeForDispatch();

    // The notes (prototypes included) that hold a "Sort" value of their own. A container sorts
    // only by its own setting, a prototype's or the declaration's default: while no note holds
    // one and the default names nothing, the sort pass after a dispatch need not walk every note
    // of the document. Remove forgets the note here too. Not copied into snapshots.
    void HoldsSortSetting(Node const* note, bool holds);
    bool AnyHoldsSortSetting() const;

private:
    // Text refresh then update; then layout, or else update.
    static void TellView(Changeable* view, bool text, bool update, bool layout);

    // Whether the calling thread's changes go unrecorded.
    bool IgnoresCaller() const;

    std::atomic<int> ignore_{0};
    // The threads with ignore scopes open, and how deep.
    mutable platform::Mutex quietMutex_{platform::LockRank::kLeaf, "Change quiet threads"};
    std::unordered_map<platform::ThreadId, int> quietThreads_ PLX_GUARDED_BY(quietMutex_);
    std::atomic<int> hold_{0};
    bool layoutNeeded_ = false;
    bool updateNeeded_ = false;
    bool textUpdateNeeded_ = false;
    std::atomic<bool> closing_{false};
    // Lock order: queueMutex_ is held while an idle queue runs a block in place, so it ranks
    // below the other two (platform/core/LockOrder.h); those two are never held together.
    mutable platform::Mutex queueMutex_{platform::LockRank::kOuter, "Change queue"};
    std::unique_ptr<platform::OperationQueue> queue_ PLX_GUARDED_BY(queueMutex_);
    ChangeDocket docket_;
    mutable platform::Mutex viewsMutex_{platform::LockRank::kLeaf, "Change views"};
    ChangeableList views_ PLX_GUARDED_BY(viewsMutex_);
    // The live dispatcher a snapshot was taken from, for blocks posted to the main queue.
    std::weak_ptr<Change> owner_;
    mutable platform::Mutex sortMutex_{platform::LockRank::kLeaf, "Change sort holders"};
    std::unordered_set<Node const*> sortHolders_ PLX_GUARDED_BY(sortMutex_);
};

}  // namespace plx
