#include "model/ChangeFacade.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "attributes/Attribute.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ThreadId.h"

namespace plx {
namespace {

// A container sorts by its own "Sort" value, a prototype's or the declaration's default. While
// no note holds one and the default names nothing, no container can sort: offering every note
// of the document after each dispatch would make a run of single changes quadratic.
bool SomeContainerMaySort(Hypertext const* document, Change const* change) {
    if (change->AnyHoldsSortSetting()) return true;
    Attribute const* sort = document->GetAttribute("Sort");
    return sort && !sort->GetDefaultValueAsString().empty();
}

}  // namespace

Change* ChangeFacade::AnyChanges() const {
    return document_ ? document_->Changes().get() : nullptr;
}

Change* ChangeFacade::Changes() const { return Invalid() ? nullptr : AnyChanges(); }

void ChangeFacade::AccumulateChanges(int holdCount) {
    if (Invalid() || !document_->Root()) return;
    HoldChanges(holdCount);
    if (holdCount == 0) DoChanges();
}

int ChangeFacade::AccumulatingChanges() const {
    Change* change = AnyChanges();
    return change ? change->Holding() : 0;
}

// Counts set directly change on the change queue too, where a dispatch decides; with the queue
// gone (closing) nothing dispatches any more and they are set in place.
void ChangeFacade::HoldChanges(int holdCount) {
    Change* change = AnyChanges();
    if (change && !change->RunOnQueue([&] { change->Hold(holdCount); })) change->Hold(holdCount);
}

void ChangeFacade::IgnoreChanges(int ignoreCount) {
    Change* change = AnyChanges();
    if (change && !change->RunOnQueue([&] { change->Enable(ignoreCount); }))
        change->Enable(ignoreCount);
}

int ChangeFacade::IgnoringChanges() const {
    Change* change = AnyChanges();
    return change ? change->GetEnabled() : 0;
}

void ChangeFacade::Bump(long delta) {
    if (Invalid() || !document_->Root()) return;
    // The counting block touches the counts only: its caller may hold the model lock.
    // One reference captured: the block fits in the function object without an allocation.
    struct Count {
        Change* change;
        long delta;
        bool closedOutermost = false;
    } count{Changes(), delta};
    if (!count.change) return;
    Dispatch([&count] {
        int const holdCount = count.change->Holding() + static_cast<int>(count.delta);
        count.change->Hold(holdCount);
        count.closedOutermost = holdCount == 0;
    });
    if (count.closedOutermost) DoChanges();
}

void ChangeFacade::BumpIgnore(long delta) {
    Change* change = Changes();
    if (!change) return;
    // The scope quiets its own thread; the counting block runs on the change queue.
    platform::ThreadId const caller = platform::ThreadId::Current();
    bool closedLast = false;
    Dispatch([&] {
        change->BumpIgnore(caller, static_cast<int>(delta));
        closedLast = delta < 0 && change->Enabled();
    });
    // What other threads changed meanwhile waited for the last scope to close.
    if (closedLast && !change->empty()) DoChanges();
}

void ChangeFacade::AddChange(Node const* note, ChangeFacet facets) const {
    if (document_) document_->ValuesChanged();
    if (Change* change = Changes()) change->Add(note, facets);
}

void ChangeFacade::AddChangeAsync(Node const* note, ChangeFacet facets) const {
    if (Invalid() || !note) return;
    if (platform::IsMainThread()) {
        AddChange(note, facets);
        return;
    }
    std::weak_ptr<Change> change = document_->Changes();
    Hypertext* document = document_;
    uint32_t const id = note->GetQuarnewellID();
    platform::MainQueue::Get().Async([change, document, id, facets] {
        // The dispatcher goes with its document, and stops (closing) before the notes go.
        std::shared_ptr<Change> live = change.lock();
        if (!live || live->IsClosing()) return;
        ModelHold hold(document->Lock());
        if (Node* found = document->FindNode(id)) ChangeFacade(document).AddChange(found, facets);
    });
}

void ChangeFacade::Changed(Node const* note, ChangeFacet facets) {
    if (Invalid()) return;
    document_->ValuesChanged();
    if (Change* change = Changes()) change->Add(note, facets);
    DoChanges();
}

void ChangeFacade::DoChanges() {
    if (Invalid()) return;
    // Inside a batch (most changes) nothing sorts or goes out: the counts tell without the lock.
    if (!CanChange()) return;
    // Sorting and the views read notes: hold the model lock as every reader does.
    ModelHold hold(document_->Lock());
    UpdateSorting();
    // The main thread may have begun closing since the check above: the dispatcher then answers
    // null, and a closing document sends nothing more.
    Change* live = Changes();
    if (!live) return;
    // Another thread may open a batch or a scope at any moment: whether to dispatch is decided
    // again together with taking the changes, so none are taken that would not go out.
    std::optional<ChangeDocket::Entries> taken = live->TakeForDispatch();
    if (!taken) return;
    auto const snapshot = std::make_shared<Change>(*live, std::move(*taken));
    if (snapshot->empty()) return;
    if (snapshot->IsModified()) document_->SetModified(true);
    ChangeableList views = live->Views();
    snapshot->ExecuteFor(views, document_);
}

void ChangeFacade::WillClose() {
    if (Change* change = Changes()) change->WillClose();
}

bool ChangeFacade::Dispatch(std::function<void()> block) {
    Change* change = Changes();
    return change && change->RunOnQueue(std::move(block));
}

platform::OperationQueue* ChangeFacade::ChangeQueue() const {
    Change* change = AnyChanges();
    return change ? change->ChangeQueue() : nullptr;
}

bool ChangeFacade::IsClosing() const {
    Change* change = AnyChanges();
    if (!document_ || !change) return false;
    return change->IsClosing() || HypertextFacade::IsClosing();
}

bool ChangeFacade::CanChange() {
    Change* change = AnyChanges();
    if (!change) return false;
    if (!document_->Root()) {
        change->Clear();
        return false;
    }
    return change->Enabled() && change->Holding() == 0;
}

bool ChangeFacade::NeedToSort() {
    if (Invalid() || IsClosing() || !CanChange()) return false;
    // The main thread may begin closing after the checks above: the dispatcher then answers null.
    Change* change = Changes();
    return change && (change->HasChange(kChangedNode) || change->HasChange(kChangedChildren) ||
                      change->HasChange(kChangedDefinitions));
}

void ChangeFacade::UpdateSorting() {
    if (!NeedToSort()) return;
    Change* change = Changes();
    if (!change || !SomeContainerMaySort(document_, change)) return;
    Apply([](Node* note) {
        if (!note->IsAlias()) NodeActions(note).SortNow();
    });
}

}  // namespace plx
