/*
 * Runs a document's periodic jobs from a main-thread timer that is armed again after each run, and
 * steps the note-sync status that one job drives. A run asks the target whether it may work, calls
 * the subclass's Perform and arms the next round unless cancelled. Most jobs call the target's
 * function directly; the sync job first ties its status to the current document, then hands the
 * step to the target's dispatch function. Statuses are found by document identity in a
 * mutex-guarded map.
 */
#include "action/PlxDispatcher.h"

#include "document/Prefs.h"
#include "model/Hypertext.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Mutex.h"
#include "platform/core/NotificationCenter.h"

#include <map>

namespace plx {
namespace {

platform::Mutex gActiveMutex{platform::LockRank::kLeaf, "application active hook"};
std::function<bool()> gIsActive PLX_GUARDED_BY(gActiveMutex);

}  // namespace

// --- NoteSyncStatus ---

namespace {

platform::Mutex gStatusMutex{platform::LockRank::kLeaf, "note-sync statuses"};
NoteSyncStatus::Maker gStatusMaker PLX_GUARDED_BY(gStatusMutex);
// Weak pointers, so that being listed here does not keep a status alive.
std::map<uint64_t, std::weak_ptr<NoteSyncStatus>> gStatuses PLX_GUARDED_BY(gStatusMutex);

}  // namespace

void NoteSyncStatus::InstallMaker(Maker maker) {
    platform::MutexLock hold(gStatusMutex);
    gStatusMaker = std::move(maker);
}

std::shared_ptr<NoteSyncStatus> NoteSyncStatus::Make() {
    // The maker is copied out and called without the lock, because a status destroyed while the
    // lock is held would take the same mutex again in its destructor.
    Maker maker;
    {
        platform::MutexLock hold(gStatusMutex);
        maker = gStatusMaker;
    }
    std::shared_ptr<NoteSyncStatus> status = maker ? maker() : nullptr;
    return status ? status : std::make_shared<NoteSyncStatus>();
}

std::shared_ptr<NoteSyncStatus> NoteSyncStatus::ForDocument(uint64_t hypertext) {
    platform::MutexLock hold(gStatusMutex);
    auto it = gStatuses.find(hypertext);
    return it == gStatuses.end() ? nullptr : it->second.lock();
}

NoteSyncStatus::~NoteSyncStatus() {
    platform::MutexLock hold(gStatusMutex);
    // This object's own entry has already expired when its last owner lets go, so the sweep
    // removes it along with any other dead ones.
    for (auto it = gStatuses.begin(); it != gStatuses.end();)
        it = it->second.expired() ? gStatuses.erase(it) : std::next(it);
}

void NoteSyncStatus::SetHypertext(Hypertext* document) {
    Hypertext* const before = hypertext_.exchange(document);
    if (before == document || !document) return;
    std::weak_ptr<NoteSyncStatus> self = weak_from_this();
    // A status not owned by a shared_ptr keeps its document but is not listed.
    if (self.expired()) return;
    platform::MutexLock hold(gStatusMutex);
    gStatuses[Identity(document)] = std::move(self);
}

bool NoteSyncStatus::IsActive() const {
    Hypertext* document = hypertext_.load();
    if (!document || document->IsClosing()) return false;
    Prefs const* prefs = document->GetPreferences();
    return prefs && prefs->fCheckSimplenote != 0;
}

void NoteSyncStatus::Advance() {
    if (!IsActive()) return;
    int step = step_.load() + 1;
    // Counts up to kSteps and wraps: with kSteps at 4, calls from step 0 give 1, 2, 3, 0, and the
    // fourth starts a sync.
    if (step >= kSteps) {
        step = 0;
        step_.store(step);
        starts_.fetch_add(1);
        StartSync();
    } else {
        step_.store(step);
    }
    platform::Notification notice;
    notice.name = kNotification;
    notice.userInfo["hypertext"] = Identity(hypertext_.load());
    notice.userInfo["number"] = static_cast<int64_t>(step);
    notice.userInfo["max"] = static_cast<int64_t>(kSteps);
    // Read after StartSync, so a login failure it has already recorded takes precedence over
    // "syncing".
    notice.userInfo["state"] =
        std::string(CantLogin() ? "cantLogin" : step == 0 ? "syncing" : "waiting");
    platform::NotificationCenter::Default().Post(notice);
}

// --- PlxDispatcher ---

void PlxDispatcher::InstallApplicationIsActive(std::function<bool()> isActive) {
    platform::MutexLock hold(gActiveMutex);
    gIsActive = std::move(isActive);
}

bool PlxDispatcher::ApplicationIsActive() {
    std::function<bool()> isActive;
    {
        platform::MutexLock hold(gActiveMutex);
        isActive = gIsActive;
    }
    // Without a hook the application counts as active, and intervals are not stretched.
    return !isActive || isActive();
}

// A null target becomes an empty one, so target_ can be used without a test; having no isRunnable,
// it never lets the work run.
PlxDispatcher::PlxDispatcher(double interval, std::shared_ptr<PlxDispatcherTarget const> target)
    : target_(target ? std::move(target) : std::make_shared<PlxDispatcherTarget const>()),
      normalInterval_(interval) {
    // A timer armed on a thread whose run loop may never turn would never fire.
    platform::AssertMainThread();
    CreateTimer(interval);
}

PlxDispatcher::~PlxDispatcher() { timer_.Invalidate(); }

bool PlxDispatcher::CanRun() const {
    if (suspended_->load()) return false;
    return target_->isRunnable && target_->isRunnable();
}

// A suspended or refused round skips only Perform; the timer is still armed again, so work resumes
// by itself at a later round.
void PlxDispatcher::Run() {
    WillRun();
    if (CanRun()) Perform();
    DidRun();
    // The work may have cancelled this dispatcher.
    if (!cancelled_) Reschedule();
}

void PlxDispatcher::Reschedule() {
    // Starts from the normal interval, not the armed one, so that stretching does not compound
    // from round to round. An interval above kLongestStretched stays as it is.
    bool const stretch = !ApplicationIsActive() && normalInterval_ <= kLongestStretched;
    CreateTimer(stretch ? normalInterval_ * kInactiveStretch : normalInterval_);
}

void PlxDispatcher::CreateTimer(double seconds) {
    platform::AssertMainThread();
    armedInterval_ = seconds;
    // The timer belongs to this dispatcher and is withdrawn before it goes.
    timer_.Start(platform::Clock::Interval(seconds), [this] { Run(); });
}

void PlxDispatcher::Cancel() {
    // The flag matters when Perform itself cancels: Run would otherwise arm the withdrawn timer
    // again.
    cancelled_ = true;
    timer_.Invalidate();
}

void PlxAgentDispatcher::Perform() {
    if (Target().agents) Target().agents();
}

void PlxRuleDispatcher::Perform() {
    if (Target().rules) Target().rules();
}

void PlxEdictDispatcher::Perform() {
    if (Target().edicts) Target().edicts();
}

void PlxErrorDispatcher::Perform() {
    if (Target().errors) Target().errors();
}

PlxSimplenoteDispatcher::PlxSimplenoteDispatcher(double interval,
                                                 std::shared_ptr<PlxDispatcherTarget const> target)
    : PlxDispatcher(interval, std::move(target)), status_(NoteSyncStatus::Make()) {}

void PlxSimplenoteDispatcher::Cancel() {
    PlxDispatcher::Cancel();
    status_->Close();
}

void PlxSimplenoteDispatcher::Perform() {
    // Set before IsActive, which reads the document's preferences; without a document the status
    // is inactive and the round ends.
    status_->SetHypertext(Target().hypertext ? Target().hypertext() : nullptr);
    if (!status_->IsActive() || !Target().dispatch) return;
    // The dispatched work may run after this dispatcher is gone. The weak pointer then makes it do
    // nothing, and otherwise holds the status alive for the length of Advance.
    std::weak_ptr<NoteSyncStatus> const status = status_;
    Target().dispatch([status] {
        if (std::shared_ptr<NoteSyncStatus> alive = status.lock()) alive->Advance();
    });
}

}  // namespace plx
