/*
 * Gathers which facets of which notes have changed and tells the views about them. Add fills the
 * docket unless the calling thread is quiet; TakeForDispatch empties it in one step on a serial
 * queue, and only while nothing is ignored or held. ExecuteFor asks a view what the entries mean
 * for it, then has it refreshed on the main thread, directly or by a posted step. Separate mutexes
 * guard the quiet threads, the sort holders, the queue and the views. After WillClose the queue is
 * gone and views are no longer told.
 */
#include "model/Change.h"

#include <utility>

#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"

namespace plx {

namespace {

// The dispatcher whose counting block runs on this thread, so that a nested call runs at once
// instead of waiting for itself.
thread_local Change const* tRunningOn = nullptr;

// One operation at a time, so that blocks testing or changing the counts do not interleave.
std::unique_ptr<platform::OperationQueue> MakeChangeQueue() {
    auto queue = std::make_unique<platform::OperationQueue>("Change");
    queue->SetMaxConcurrent(1);
    return queue;
}

// Suspending comes first so that nothing waiting can start; the cancel then finishes what waits,
// and the last call lets a running block end. The queue is null when WillClose has already taken
// it, and the destructor then has nothing to stop.
void StopQueue(std::unique_ptr<platform::OperationQueue> queue) {
    if (!queue) return;
    queue->SetSuspended(true);
    queue->CancelAll();
    queue->WaitUntilAllFinished();
}

}  // namespace

Change::Change() : queue_(MakeChangeQueue()) {}

// The copy gets the counts and the docket but a queue of its own. The views, quiet threads and
// sort holders stay with the other.
Change::Change(Change const& other)
    : std::enable_shared_from_this<Change>(),
      ignore_(other.ignore_.load()),
      hold_(other.hold_.load()),
      queue_(MakeChangeQueue()),
      docket_(other.docket_) {}

// A dispatcher for entries already taken from the source. It makes no queue and remembers the
// source weakly, so that a step posted to the main thread can look for its view there.
Change::Change(Change const& source, ChangeDocket::Entries taken) {
    for (auto const& entry : taken) docket_.Add(entry.first, entry.second);
    owner_ = const_cast<Change&>(source).weak_from_this();
}

// Unlike the copy constructor this leaves the ignore count alone and takes over the closing flag.
Change& Change::operator=(Change const& other) {
    if (this == &other) return *this;
    docket_ = other.docket_;
    hold_ = other.hold_.load();
    closing_ = other.closing_.load();
    return *this;
}

Change::~Change() {
    std::unique_ptr<platform::OperationQueue> queue;
    {
        // The queue is moved out under the lock but stopped after it is released: a running block
        // that asked for the queue would otherwise wait for this thread while this thread waits
        // for the block.
        platform::MutexLock hold(queueMutex_);
        queue = std::move(queue_);
    }
    StopQueue(std::move(queue));
    ignore_ = 0;
    docket_.clear();
}

void Change::Add(Node const* note, ChangeFacet facets) {
    // A quiet caller's changes are dropped, not kept for later.
    if (IgnoresCaller()) return;
    docket_.Add(note, facets);
}

// The count and the quiet threads change together under quietMutex_: read apart, a scope
// closing on one thread (its thread gone from the map, the count not yet down) would look like
// a count set directly, and quiet every other thread for that moment.
bool Change::IgnoresCaller() const {
    // The first test spares the lock when nothing is ignored; the count is read again under it
    // because a scope may have closed in between.
    if (ignore_ == 0) return false;
    platform::MutexLock hold(quietMutex_);
    if (ignore_ == 0) return false;
    // A count with no threads recorded was set through Enable and quiets everyone. After
    // BumpIgnore(T1, 1) the map holds only T1, so T1's changes are ignored while T2's are still
    // recorded.
    return quietThreads_.empty() || quietThreads_.contains(platform::ThreadId::Current());
}

void Change::BumpIgnore(platform::ThreadId thread, int delta) {
    platform::MutexLock hold(quietMutex_);
    int& depth = quietThreads_[thread];
    depth += delta;
    // IgnoresCaller looks for the thread's presence, not its depth, so the entry must go at zero.
    // Two nested scopes on one thread take the depth through 1, 2, 1 and 0, and only the last step
    // erases it.
    if (depth <= 0) quietThreads_.erase(thread);
    ignore_ += delta;
}

void Change::Clear() { docket_.clear(); }
void Change::Remove(Node const* note) {
    docket_.Remove(note);
    // A note that has gone must not keep AnyHoldsSortSetting true.
    HoldsSortSetting(note, false);
}

void Change::HoldsSortSetting(Node const* note, bool holds) {
    platform::MutexLock hold(sortMutex_);
    if (holds)
        sortHolders_.insert(note);
    else
        sortHolders_.erase(note);
}

bool Change::AnyHoldsSortSetting() const {
    platform::MutexLock hold(sortMutex_);
    return !sortHolders_.empty();
}
void Change::Enable(int ignoreCount) {
    platform::MutexLock hold(quietMutex_);
    // Forgetting the threads makes a nonzero count apply to every thread, and makes 0 end all
    // quiet at once.
    quietThreads_.clear();
    ignore_ = ignoreCount;
}
int Change::GetEnabled() const { return ignore_; }
bool Change::Enabled() const { return ignore_ == 0; }
bool Change::HasChange(ChangeFacet mask) const { return docket_.HasChange(mask); }
bool Change::empty() const { return docket_.empty(); }

NodeSet Change::ChangedNodes() const {
    // Here the count alone decides, whichever thread asks; the docket keeps its entries meanwhile.
    if (ignore_ != 0) return NodeSet();
    return docket_.ChangedNodes();
}

int Change::Holding() const { return hold_; }
void Change::Hold(int holdCount) { hold_ = holdCount; }
bool Change::IsModified() const { return docket_.IsModified(); }
bool Change::IsClosing() const { return closing_; }

void Change::WillClose() {
    // Set before the queue is stopped, so that main-thread steps already posted find it and leave
    // the views alone.
    closing_ = true;
    Enable(0);
    std::unique_ptr<platform::OperationQueue> queue;
    {
        platform::MutexLock hold(queueMutex_);
        queue = std::move(queue_);
    }
    StopQueue(std::move(queue));
}

// The queue still belongs to this object: the pointer is null after WillClose, and one fetched
// earlier does not outlive that call.
platform::OperationQueue* Change::ChangeQueue() const {
    platform::MutexLock hold(queueMutex_);
    return queue_.get();
}

bool Change::RunOnQueue(std::function<void()> block) {
    if (tRunningOn == this) {
        block();
        return true;
    }
    auto counted = [this](std::function<void()> const& work) {
        // The outer dispatcher is put back afterwards, because a block of one dispatcher may run a
        // block of another on the same thread.
        Change const* outer = tRunningOn;
        tRunningOn = this;
        work();
        tRunningOn = outer;
    };
    std::shared_ptr<platform::Operation> operation;
    {
        // Held until the block is added, so that closing cannot take the queue between the test
        // and the add. The wait comes after its release, which lets WillClose get in and cancel.
        platform::MutexLock hold(queueMutex_);
        if (!queue_ || queue_->IsSuspended()) return false;
        // An idle queue runs the counting block here and now (it touches the counts only, so
        // it may run under this lock): most batches open and close with nothing else queued.
        if (queue_->RunInPlaceIfIdle([&] { counted(block); })) return true;
        // The block may be moved only now, since the attempt to run in place still needed it.
        operation = queue_->AddBlock([counted, block = std::move(block)] { counted(block); });
    }
    // A cancel while closing finishes it without running: the caller goes on either way.
    operation->WaitUntilFinished();
    return !operation->IsCancelled();
}

std::optional<ChangeDocket::Entries> Change::TakeForDispatch() {
    std::optional<ChangeDocket::Entries> taken;
    RunOnQueue([&] {
        // Tested in the same queue block that takes the docket, so no other block can change the
        // counts in between. The result stays empty when something is ignored or held, or when the
        // block never ran.
        if (Enabled() && Holding() == 0) taken = TakeDocket();
    });
    return taken;
}

void Change::ExecuteFor(Changeable* view) {
    if (!view || ignore_ != 0) return;
    layoutNeeded_ = updateNeeded_ = textUpdateNeeded_ = false;
    NodeSet update;
    NodeSet layout;
    for (auto const& [note, facets] : docket_.Snapshot()) {
        // An entry without a note asks for a layout even when it has no facets, so this stands
        // before the skip.
        if (!note) layoutNeeded_ = true;
        if (facets == kNoChange) continue;
        if (!textUpdateNeeded_) textUpdateNeeded_ = view->IsTextUpdateNeeded(note, facets);
        if (!updateNeeded_) {
            updateNeeded_ = view->IsUpdateNeeded(note, facets);
            if (updateNeeded_) update.Add(note);
        }
        // The text and update questions stop at the first yes, but layout is asked of every entry
        // with facets, to collect all the notes concerned.
        if (view->IsLayoutNeeded(note, facets)) {
            layoutNeeded_ = true;
            layout.Add(note);
        }
    }
    UpdateView(view, update, layout);
    // UpdateView reads these members, so they are cleared only after it returns.
    layoutNeeded_ = updateNeeded_ = textUpdateNeeded_ = false;
}

void Change::ExecuteFor(ChangeableList& views, Hypertext*) {
    if (docket_.empty()) return;
    // Telling a view may change the list, so the loop walks a copy.
    ChangeableList const copy = views;
    for (Changeable* view : copy.Views())
        if (view && !view->IgnoringChanges()) ExecuteFor(view);
}

void Change::UpdateView(Changeable* view, NodeSet const& update, NodeSet const& layout) {
    if (hold_ != 0 || closing_) return;
    if (platform::IsMainThread()) {
        UpdateViewSync(view, update, layout);
        return;
    }
    if (!textUpdateNeeded_ && !updateNeeded_ && !layoutNeeded_) return;
    // Views are main-thread objects: the whole step goes there, and finds its view again first.
    std::weak_ptr<Change> owner = owner_.expired() ? weak_from_this() : owner_;
    // The flags are captured by value because ExecuteFor clears the members before this step runs.
    platform::MainQueue::Get().Async([owner, view, text = textUpdateNeeded_,
                                      updateNeeded = updateNeeded_, layoutNeeded = layoutNeeded_] {
        std::shared_ptr<Change> live = owner.lock();
        // The view may have been deleted by now, so HasView must look the pointer up before
        // IgnoringChanges is called through it.
        if (!live || live->IsClosing() || !live->HasView(view) || view->IgnoringChanges()) return;
        TellView(view, text, updateNeeded, layoutNeeded);
    });
}

void Change::UpdateViewSync(Changeable* view, NodeSet const&, NodeSet const&) {
    platform::AssertMainThread();
    TellView(view, textUpdateNeeded_, updateNeeded_, layoutNeeded_);
}

void Change::TellView(Changeable* view, bool text, bool update, bool layout) {
    platform::AssertMainThread();
    if (text) {
        view->RefreshText();
        view->Update();
    }
    // A layout refresh takes the place of a plain update. With text and layout both set the view
    // gets RefreshText, Update and RefreshLayout; with update and layout, RefreshLayout alone.
    if (layout)
        view->RefreshLayout();
    else if (update)
        view->Update();
}

void Change::AddView(Changeable* view) {
    platform::MutexLock hold(viewsMutex_);
    views_.Add(view);
}

void Change::RemoveView(Changeable* view) {
    platform::MutexLock hold(viewsMutex_);
    views_.Remove(view);
}

bool Change::HasView(Changeable const* view) const {
    platform::MutexLock hold(viewsMutex_);
    return views_.Has(view);
}

// Returns a copy, so that the caller can walk it without holding the mutex.
ChangeableList Change::Views() const {
    platform::MutexLock hold(viewsMutex_);
    return views_;
}

}  // namespace plx
