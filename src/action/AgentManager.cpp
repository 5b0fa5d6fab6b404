/*
 * Updates the notes of a document, either through a queue or at once. ScheduleUpdates makes one
 * operation per note, and each operation comes back through RunOperation on a worker; UpdateNow
 * and UpdateAll walk the outline on the calling thread and call Update. Both ways ask the note to
 * do its work and record a change of its children when it reports one. The queued way also
 * announces progress through NotifyObservers, which shares one process-wide count of unannounced
 * notes.
 */
#include "action/AgentManager.h"

#include <cstdint>
#include <vector>

#include "attributes/Value.h"
#include "model/ChangeFacade.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"
#include "platform/core/Log.h"
#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

std::atomic<bool> gEnabled{true};
// Taken last: NotifyObservers holds the model lock when it takes this one, so the model lock must
// not be taken under it.
platform::Mutex gNoticeMutex{platform::LockRank::kLeaf, "agent notice count"};
int gPassedWithoutNotice PLX_GUARDED_BY(gNoticeMutex) = 0;

// What a notice says, read under the model lock.
struct Notice {
    std::string name;
    // The document's address as a number, 0 for a note without a document.
    uint64_t hypertext = 0;
    // The note's place in the outline, out of max cells; max is 0 without a document.
    int64_t number = 0;
    int64_t max = 0;
};

void Post(char const* notification, Notice const& notice) {
    platform::Notification posted;
    posted.name = notification;
    posted.userInfo["name"] = notice.name;
    posted.userInfo["hypertext"] = notice.hypertext;
    posted.userInfo["number"] = notice.number;
    posted.userInfo["max"] = notice.max;
    platform::NotificationCenter::Default().Post(posted);
}

}  // namespace

// --- PlxAgentUpdateOperation ---

void PlxAgentUpdateOperation::Main() {
    // The operation does not keep the manager alive while it waits. If the manager is gone the
    // note is left alone; otherwise this pointer holds it until the run is over.
    std::shared_ptr<AgentManager> manager = manager_.lock();
    if (!manager || IsCancelled()) return;
    manager->RunOperation(*this, document_);
}

// --- AgentManager ---

bool AgentManager::Enabled() { return gEnabled.load(); }
void AgentManager::EnableAll(bool enable) { gEnabled.store(enable); }

void AgentManager::ResetNoticeCount() {
    platform::MutexLock hold(gNoticeMutex);
    gPassedWithoutNotice = 0;
}

void AgentManager::ScheduleUpdates(Hypertext* document, platform::OperationQueue* queue) {
    if (!Enabled() || !IsEnabled() || !document || !queue) return;
    queue_.store(queue);
    // Looked at once, before the walk. Exactly 1000 waiting still lets a pass through, and a pass
    // of 5000 notes is queued whole; the next tick then finds too many waiting until the queue has
    // drained.
    std::size_t const waiting = queue->OperationCount();
    if (waiting > kMaxWaitingOperations) {
        platform::Log::Write("Pending operations: " + std::to_string(waiting));
        return;
    }
    // Gathered under the model lock but queued after it is released, since a worker may start on
    // an operation at once and needs that lock.
    std::vector<std::shared_ptr<PlxAgentUpdateOperation>> operations;
    {
        ModelHold hold(document->Lock());
        for (Node* note = document->GetRoot(); note; note = note->Next()) {
            auto operation = std::make_shared<PlxAgentUpdateOperation>(note);
            // Needs a manager owned by a shared_ptr. Without such an owner the weak pointer is
            // empty and the operation does nothing.
            operation->manager_ = weak_from_this();
            operation->document_ = document;
            operations.push_back(std::move(operation));
        }
    }
    for (auto& operation : operations) queue->Add(std::move(operation));
}

void AgentManager::RunOperation(PlxAgentUpdateOperation& operation, Hypertext* document) {
    Node* const note = operation.node;
    {
        // The checks and the update share one hold, so the note cannot be hidden between them by
        // code that takes the lock. The early return also skips the notice.
        ModelHold hold(document->Lock());
        // A note hidden since it was scheduled is no longer in the outline the pass was for.
        if (document->IsClosing() || HypertextFacade(document).IsClosing() || note->IsHidden())
            return;
        StChanges batch(current_.load());
        // The note's lock is the document's, held above through the document.
        note->Lock().AssertHeld("AgentManager::RunOperation");
        if (note->Do(false)) ChangeFacade(document).AddChange(note, kChangedChildren);
    }
    NotifyObservers(note);
}

void AgentManager::UpdateNow(Hypertext* document) {
    if (!document) return;
    // UpdateAll takes this lock again, so the same thread must be able to hold it twice.
    ModelHold hold(document->Lock());
    document->UpdateOutlineOrder();
    // UpdateAll tests the document's switch, so it is turned on for the pass and then put back.
    bool const was = IsEnabled();
    Enable(true);
    UpdateAll(document);
    Enable(was);
}

void AgentManager::UpdateAll(Hypertext* document) {
    if (!Enabled() || !IsEnabled() || !document) return;
    ModelHold hold(document->Lock());
    StChanges batch(document);
    HypertextFacade const facade(document);
    // Closing is tested before each note, so a close begun during the walk ends it.
    for (Node* note = document->GetRoot(); note && !facade.IsClosing(); note = note->Next())
        Update(note);
}

void AgentManager::Update(Node* note) {
    if (!Enabled() || !IsEnabled() || !note) return;
    note->Lock().AssertHeld("AgentManager::Update");
    if (note->Do(true)) note->AddChange(kChangedChildren);
    Value::RecycleActions();
}

void AgentManager::NotifyObservers() { NotifyObservers(current_.load()); }

bool AgentManager::NotifyWhenUpdating(Node const* note) const {
    NodeFacade const facade(note);
    return facade.IsAgent() || facade.IsSmartAdornment();
}

void AgentManager::NotifyObservers(Node* note) {
    if (!note) return;
    Hypertext* document = note->GetHypertext();
    Notice notice;
    {
        // What the notice says is copied under the lock, so Post needs nothing from the model.
        ModelHold hold(note->Lock());
        if (NotifyWhenUpdating(note)) {
            notice.name = note->Name();
        } else {
            platform::MutexLock count(gNoticeMutex);
            // Ordinary notes one to nine stop here; the tenth brings the count to 10, sets it back
            // to 0 and goes on to post.
            if (++gPassedWithoutNotice < kOrdinaryNotesPerNotice) return;
            gPassedWithoutNotice = 0;
            notice.name = "--none--";
        }
        notice.hypertext = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(document));
        notice.number = note->GetOutlineOrder();
        notice.max = document ? document->CellCount() : 0;
    }
    Post(AgentNotification(), notice);
}

// --- StDisableAgents ---

StDisableAgents::StDisableAgents() : saved_(AgentManager::Enabled()) {
    AgentManager::EnableAll(false);
}

// Scopes may nest: an inner one saved false and puts back false, and the outermost restores the
// first state. They must end in reverse order.
StDisableAgents::~StDisableAgents() { AgentManager::EnableAll(saved_); }

}  // namespace plx
