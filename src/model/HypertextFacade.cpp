/*
 * Answers document-wide questions through one plain pointer and moves blocks between the main
 * thread and the agent queues. Simple questions are passed on behind one of two guards: a non-null
 * document, or the stricter Valid, on which GetDocument, and through it AgentQueue, depends. The
 * synchronous crossings post a block to a queue, wait on a dispatch group for a limited time, and
 * run the block in place where waiting could deadlock. A thread-local count tells a worker that
 * the main thread is held for it. The walks follow Next from the root.
 */
#include "model/HypertextFacade.h"

#include "model/DocumentExporter.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>

#include "action/Action.h"
#include "action/MatchList.h"
#include "attributes/Value.h"
#include "document/Colors.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "model/ActionContext.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/HypertextSelection.h"
#include "model/NoHypertext.h"
#include "model/Node.h"
#include "model/NotANode.h"
#include "model/StChanges.h"
#include "platform/core/DispatchGroup.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"

namespace plx {

namespace {

// Set while a worker runs a block that the main thread is waiting for (OnAgentQueueSync from the
// main thread): the main thread is held, so work for it may run in place instead of waiting for
// it, which could never end.
thread_local int mainThreadWaitsForMe = 0;

// Raises the count for the life of one block on the worker that runs it. A count rather than a
// flag lets such blocks nest: an inner one ending takes 2 back to 1, and the outer one is still
// known to be waited for. It must be built and destroyed on the same thread, since the count is
// thread-local.
class MainThreadWaits {
public:
    explicit MainThreadWaits(bool waits) : waits_(waits) {
        if (waits_) ++mainThreadWaitsForMe;
    }
    ~MainThreadWaits() {
        if (waits_) --mainThreadWaitsForMe;
    }
    MainThreadWaits(MainThreadWaits const&) = delete;
    MainThreadWaits& operator=(MainThreadWaits const&) = delete;

private:
    bool waits_;
};

// Resumes a suspended queue however the block ends.
class StSuspended {
public:
    // Keeps a reference only, so the queue must outlive this object. Callers declare their
    // shared_ptr to the queue first, which means it is released after Resume has run.
    explicit StSuspended(platform::DispatchQueue& queue) : queue_(queue) { queue_.Suspend(); }
    ~StSuspended() { queue_.Resume(); }
    StSuspended(StSuspended const&) = delete;
    StSuspended& operator=(StSuspended const&) = delete;

private:
    platform::DispatchQueue& queue_;
};

// Case folding is meant for comparing, not for display, and may change the length: "Straße" folds
// to "strasse". Compare folded text only with folded text.
icu::UnicodeString Folded(std::string const& text) {
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text);
    folded.foldCase();
    return folded;
}

}  // namespace

// Const is dropped here once, so that const methods can still hand out the mutable document and
// notes that callers expect.
HypertextFacade::HypertextFacade(Hypertext const* document)
    : document_(const_cast<Hypertext*>(document)) {}

HypertextFacade::HypertextFacade(Node const* note)
    : document_(note ? note->GetHypertext() : nullptr) {}

HypertextFacade::~HypertextFacade() = default;

Config const* HypertextFacade::GetConfiguration() const {
    return Valid() ? document_->GetConfiguration() : nullptr;
}

LinkHolder* HypertextFacade::AsLinkHolder() const { return document_; }

Node* HypertextFacade::Root() const { return document_ ? document_->Root() : nullptr; }

Node* HypertextFacade::FirstNode() const { return document_ ? document_->FirstNode() : nullptr; }

Node* HypertextFacade::MyNode() const { return NotANode::Get(); }

Node* HypertextFacade::HTPath(std::string const& path) const {
    MatchList matches;
    // The plx:: is needed because inside this class the plain name means the method. The matches
    // gathered on the way are dropped with the local list.
    return plx::HTPath(path).Get(Root(), matches);
}

NodeVector HypertextFacade::Nodes() const {
    return Collect([](Node*) { return true; });
}

NodeVector HypertextFacade::SelectedNodes() const {
    return HypertextSelection(document_).SelectedNodes();
}

Node* HypertextFacade::SelectedNode() const { return HypertextSelection(document_).SelectedNode(); }

Prefs* HypertextFacade::GetPreferences() {
    return document_ ? document_->GetPreferences() : nullptr;
}

Prefs const* HypertextFacade::GetPreferences() const {
    return document_ ? document_->GetPreferences() : nullptr;
}

MacroList* HypertextFacade::GetMacros() const {
    return document_ ? document_->GetMacros() : nullptr;
}

platform::UndoManager* HypertextFacade::UndoManager() const {
    // The strong reference ends with this call; the caller receives a plain pointer and owns
    // nothing.
    std::shared_ptr<PlxDocument> document = GetDocument();
    return document ? document->UndoManager() : nullptr;
}

Lynx* HypertextFacade::GetLynx() const { return Valid() ? document_->GetLynx() : nullptr; }

Colors* HypertextFacade::GetColorTable() const {
    return Valid() ? document_->GetColorTable() : nullptr;
}

PColor HypertextFacade::TranslateColor(std::string const& name) const {
    return Valid() ? document_->TranslateColor(name) : PColor::BadColor();
}

bool HypertextFacade::ColorIsHidden(std::string const& name) const {
    Colors* colors = GetColorTable();
    return colors && colors->IsHidden(name);
}

void HypertextFacade::SetColorIsHidden(std::string const& name, signed char hidden) {
    // Any non-zero value counts as hidden, so -1 and 1 do the same.
    if (Colors* colors = GetColorTable()) colors->SetIsHidden(name, hidden != 0);
}

void HypertextFacade::WillExport(Node const* note) {
    // Without a context the note is simply not recorded, and the caller is not told.
    if (ActionContext* context = CurrentContext()) context->CurrentExport(const_cast<Node*>(note));
}

void HypertextFacade::IsDragging(NodeVector const& notes) {
    if (ActionContext* context = CurrentContext()) context->IsDragging(notes);
}

std::string HypertextFacade::DocumentName() const {
    Node* root = Root();
    return root ? root->Name() : std::string();
}

void HypertextFacade::DocumentHasChanged() const {
    // Off the main thread the change is dropped, not queued for later, so a worker that needs the
    // change counted must cross to the main thread first.
    if (!platform::IsMainThread()) return;
    if (std::shared_ptr<PlxDocument> document = GetDocument())
        document->UpdateChangeCount(platform::ChangeKind::Done);
}

std::shared_ptr<PlxDocument> HypertextFacade::GetDocument() const {
    // The Valid test makes this null for a closing or rootless document too, and everything built
    // on it, from the undo manager to the queues, inherits that.
    return Valid() ? document_->GetDocument() : nullptr;
}

bool HypertextFacade::IsClosing() const {
    std::shared_ptr<PlxDocument> document = GetDocument();
    return document && document->IsClosing();
}

// --- Queue crossings ---

void HypertextFacade::OnAgentQueue(Block block) const {
    // An Invalid facade drops the block. The in-place run further down is for a valid document
    // without an agent queue, and there the block has finished by the time this returns.
    if (Invalid()) return;
    std::shared_ptr<PlxDocument> document = GetDocument();
    platform::OperationQueue* agents = document ? document->AgentQueue() : nullptr;
    if (agents)
        agents->AddBlock(std::move(block));
    else
        block();
}

void HypertextFacade::OnAgentQueueSync(Block block) const {
    // The views hear of what the block changed once it is done (when this batch is outermost).
    StChanges batch(document_);
    if (Invalid()) return;
    // The local shared_ptr keeps the queue alive for the whole wait, even if the document lets go
    // of it meanwhile.
    std::shared_ptr<platform::DispatchQueue> queue = AgentQueue();
    // In place without a queue; on the queue itself (waiting would only wait for ourselves); and
    // while holding the model lock: the worker would wait for the lock we hold while we wait for
    // the worker, and work on the queue that touches notes is kept out by that lock anyway.
    if (!queue || queue->IsCurrent() || document_->Lock().HeldByCurrentThread()) {
        block();
        return;
    }
    // Whoever claims the block first runs it: the work queue, or this thread after a time-out.
    auto claimed = std::make_shared<std::atomic<bool>>(false);
    // The flag and the block are shared because the queued lambda can outlive this call. After a
    // time-out it may get its turn much later; it then needs only the flag to see that it has
    // nothing to do, and never touches the caller's locals.
    auto shared = std::make_shared<Block>(std::move(block));
    // Worked out on the waiting thread, because inside the lambda the question would be about the
    // worker. The second half passes the state on when the caller is itself a worker that the main
    // thread waits for.
    bool const mainWaits = platform::IsMainThread() || mainThreadWaitsForMe > 0;
    platform::DispatchGroup group;
    queue->Async(group, [claimed, shared, mainWaits] {
        // The exchange sets the flag and returns its old value in one step, so of the two
        // claimants exactly one sees false and runs the block.
        if (claimed->exchange(true)) return;
        MainThreadWaits waits(mainWaits);
        (*shared)();
    });
    // Finishing within 1 s is the normal way out. A block that needs 3 s has been claimed by the
    // worker when the time runs out, so the exchange below returns true and this thread waits the
    // other 2 s as well.
    if (group.Wait(platform::Clock::Interval(1.0))) return;
    platform::Log::Write("OnAgentQueueSync timed out");
    if (!claimed->exchange(true)) {
        // A synchronous dispatch onto the global queue runs in place.
        platform::DispatchQueue::Global()->Sync([&shared] { (*shared)(); });
        return;
    }
    // The work queue took it just now: the caller expects it done when this returns.
    group.Wait();
}

bool HypertextFacade::OnMainQueueWithTimeout(double seconds, Block block) const {
    // The main thread, or a worker that the main thread is waiting for: waiting would never end.
    if (platform::IsMainThread() || mainThreadWaitsForMe > 0 ||
        platform::DispatchQueue::Main()->IsCurrent()) {
        // In place there is no time limit: the answer is true however long the block takes, and
        // `seconds` is not used.
        block();
        return true;
    }
    platform::DispatchGroup group;
    // The block may run after this call has given up, so it must own what it uses. References to
    // the caller's locals would dangle after a false return.
    platform::DispatchQueue::Main()->Async(group, std::move(block));
    if (group.Wait(platform::Clock::Interval(seconds))) return true;
    platform::Log::Write("OnMainQueueWithTimeout timed out");
    return false;
}

void HypertextFacade::OnAgentQueueWithTimeout(double seconds, Block block) const {
    // Validity is not tested here, so an Invalid facade, which has no queue, still runs the block
    // in place, unlike OnAgentQueueSync, which drops it.
    std::shared_ptr<platform::DispatchQueue> queue = AgentQueue();
    if (!queue || queue->IsCurrent()) {
        block();
        return;
    }
    // The caller stops waiting after the time-out, so the block may not count on it: work it
    // hands to the main thread waits (with its own time-out) like any other.
    platform::DispatchGroup group;
    queue->Async(group, std::move(block));
    if (!group.Wait(platform::Clock::Interval(seconds)))
        platform::Log::Write("OnAgentQueueWithTimeout timed out");
}

void HypertextFacade::WithAgentsSuspended(Block block) const {
    std::shared_ptr<platform::DispatchQueue> queue = Valid() ? AgentQueue() : nullptr;
    if (!queue) {
        block();
        return;
    }
    // Lets what was queued before finish first, for a while.
    OnAgentQueueWithTimeout(2.0, [] {});
    // The drain reports no result, so after its 2 s the block goes ahead even if earlier agent
    // work is unfinished. Within the block, an OnAgentQueueSync that has to go through the
    // suspended queue waits out its 1 s and then runs on this thread.
    StSuspended suspended(*queue);
    block();
}

void HypertextFacade::WithAgentsSuspendedNoTimeout(Block block) const {
    std::shared_ptr<platform::DispatchQueue> queue = Valid() ? AgentQueue() : nullptr;
    if (!queue) {
        block();
        return;
    }
    // Declared after `queue`, so the queue is resumed before its reference is released, also when
    // the block throws.
    StSuspended suspended(*queue);
    block();
}

std::shared_ptr<platform::DispatchQueue> HypertextFacade::AgentQueue() const {
    std::shared_ptr<PlxDocument> document = GetDocument();
    // Callers must expect null, which they take as a reason to run the block themselves.
    return document ? document->WorkQueue() : nullptr;
}

// --- Document questions ---

bool HypertextFacade::AutomaticAgentUpdates() const {
    Prefs const* prefs = GetPreferences();
    return prefs && prefs->fAutomaticAgentUpdate != 0;
}

double HypertextFacade::LinkLabelSize() const {
    Prefs const* prefs = GetPreferences();
    return prefs ? static_cast<double>(prefs->GetMapLabelSize()) : 0.0;
}

bool HypertextFacade::WillUpdateEdicts() const { return Valid() && document_->WillUpdateEdicts(); }

STime HypertextFacade::LastEdictUpdate() const {
    return Valid() ? document_->LastEdictUpdate() : STime::Never();
}

// Being valid is stricter than having a document. Methods that test document_ alone, such as Root
// and the walks, can still answer when this is false.
bool HypertextFacade::Valid() const { return document_ && document_->IsValid(); }

bool HypertextFacade::Invalid() const { return !Valid(); }

bool HypertextFacade::CanEdit() const { return document_ && document_->CanEdit(); }

bool HypertextFacade::CanExport() const {
    if (!Valid()) return false;
    std::shared_ptr<DocumentExporter> const exporter = document_->GetExporter();
    // A document without an exporter may export; only a running one blocks a new start.
    return !exporter || !exporter->IsRunning();
}

void HypertextFacade::ExportWith(std::shared_ptr<DocumentExporter> exporter) {
    if (document_) document_->SetExporter(std::move(exporter));
}

void HypertextFacade::Export(bool flag) {
    if (!document_) return;
    // Holding a strong reference keeps this exporter alive through the whole export, even if
    // ExportWith puts another in its place meanwhile.
    std::shared_ptr<DocumentExporter> const exporter = document_->GetExporter();
    if (!exporter) return;
    try {
        // Exceptions end here in the log. The caller gets no sign of failure and must not take a
        // return for success.
        exporter->Export(flag);
    } catch (std::exception const& e) {
        platform::Log::Write(platform::Log::Level::Error, std::string("Export failed: ") + e.what());
    } catch (...) {
        platform::Log::Write(platform::Log::Level::Error, "Export failed");
    }
}

bool HypertextFacade::Exporting(Node const* note) const {
    if (!document_) return false;
    std::shared_ptr<DocumentExporter> const exporter = document_->GetExporter();
    if (!exporter) return false;
    exporter->IsExporting(note);
    return true;
}

Colorful* HypertextFacade::GetColorful() const { return document_; }

ActionContext* HypertextFacade::CurrentContext() const {
    return Valid() ? document_->CurrentContext() : nullptr;
}

void HypertextFacade::ExchangeLinks(Link* a, Link* b) {
    if (Valid()) document_->ExchangeLinks(a, b);
}

// --- Walks ---

void HypertextFacade::Apply(std::function<void(Node*)> const& block) const {
    // Next is asked after the block has run, so the block must not delete the note it is given.
    // Closing is checked before each note, so a walk may cover only the first part of the outline.
    for (Node* note = Root(); note; note = note->Next()) {
        if (IsClosing()) return;
        block(note);
    }
}

void HypertextFacade::ApplyConst(std::function<void(Node const*)> const& block) const {
    for (Node* note = Root(); note; note = note->Next()) {
        if (IsClosing()) return;
        block(note);
    }
}

NodeVector HypertextFacade::Collect(std::function<bool(Node*)> const& test) const {
    NodeVector found;
    // There is no closing check here, so the result covers the whole outline. The test must leave
    // the note in place, since Next is read from it afterwards.
    for (Node* note = Root(); note; note = note->Next())
        if (test(note)) found.push_back(note);
    return found;
}

NodeVector HypertextFacade::CollectConst(std::function<bool(Node const*)> const& test) const {
    NodeVector found;
    for (Node* note = Root(); note; note = note->Next())
        if (test(note)) found.push_back(note);
    return found;
}

int HypertextFacade::Count(std::function<bool(Node*)> const& test) const {
    int count = 0;
    for (Node* note = Root(); note; note = note->Next())
        if (test(note)) ++count;
    return count;
}

Node* HypertextFacade::First(std::function<bool(Node*)> const& test) const {
    // Stops at the first match in outline order; later notes are not tested.
    for (Node* note = Root(); note; note = note->Next())
        if (test(note)) return note;
    return nullptr;
}

void HypertextFacade::DidSetParent() {
    if (document_) document_->DidSetParent();
}

int HypertextFacade::CellCount() const { return document_ ? document_->CellCount() : 0; }

int HypertextFacade::LinkCount() const {
    return document_ ? static_cast<int>(document_->LinkCount()) : 0;
}

NodeVector* HypertextFacade::GetAllNodes() const {
    return document_ ? document_->GetAllNodes() : nullptr;
}

void HypertextFacade::AddUtilityWindow(platform::Window*, Node*) {}
void HypertextFacade::RemoveUtilityWindow(platform::Window*, Node*) {}
void HypertextFacade::AddTextWindow(PlxTextWindowController*) {}
void HypertextFacade::RemoveTextWindow(PlxTextWindowController*) {}

// The registered views live with the change dispatcher until the document object keeps them.
void HypertextFacade::AddView(Changeable* view) {
    if (document_ && view) document_->Changes()->AddView(view);
}

void HypertextFacade::RemoveView(Changeable* view) {
    if (document_ && view) document_->Changes()->RemoveView(view);
}

void HypertextFacade::DoNode(Node* note) {
    // The null test has to come first, because the lock is reached through the note.
    if (!Valid() || !note) return;
    // An agent's update reads and changes the document's notes.
    ModelHold hold(note->Lock());
    note->Do(false);
}

std::vector<std::string> HypertextFacade::NamesBeginningWith(std::string const& text) const {
    std::vector<std::string> names;
    names.reserve(10);
    icu::UnicodeString const wanted = Folded(text);
    Node* root = Root();
    // Since Apply stops when the document begins to close, the list may then be incomplete.
    Apply([&](Node* note) {
        if (note == root || note->IsAdornment() || note->IsAlias()) return;
        std::string name = note->Name();
        // Any position counts, not just the start: "art" finds both "Artist" and "Chart". An empty
        // text finds nothing, as ICU answers -1 when asked to search for an empty string.
        if (Folded(name).indexOf(wanted) >= 0) names.push_back(std::move(name));
    });
    // The stable sort leaves names that differ only in case in outline order: "beta", "Alpha",
    // "alpha" becomes "Alpha", "alpha", "beta".
    std::stable_sort(names.begin(), names.end(), [](std::string const& a, std::string const& b) {
        return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b),
                                                           U_FOLD_CASE_DEFAULT) < 0;
    });
    return names;
}

void HypertextFacade::DeleteValue(ValueRef value) const {
    // Without a document the handle gives the value up at once.
    if (value && document_) document_->DeleteValue(std::move(value));
}

bool HypertextFacade::HiddenTabBar() const {
    Prefs const* prefs = GetPreferences();
    return prefs && prefs->fHiddenTabBar != 0;
}

void HypertextFacade::SetHiddenTabBar(signed char hidden) {
    if (Invalid()) return;
    // The value is normalized before it is stored, so the preference holds 0 or 1 whatever
    // non-zero value came in. Reading needs only a document, while writing needs a valid one.
    if (Prefs* prefs = GetPreferences()) prefs->fHiddenTabBar = hidden != 0 ? 1 : 0;
}

bool HypertextFacade::IsMainQueue() const { return platform::IsMainThread(); }

// Qualified because the plain name would find this method instead of the class.
Hypertext* HypertextFacade::NoHypertext() { return plx::NoHypertext::Get(); }

}  // namespace plx
