#pragma once

// One kind of a document's periodic work: a one-shot timer on the main thread that, when it
// fires, asks the document to start that work (which the document queues) and re-arms itself.
// While the application is not the active one, intervals of at most 300 s are stretched
// five-fold; the stretch is decided when a tick re-arms. A suspended dispatcher keeps ticking and
// re-arming but starts no work; so does one whose document is not runnable.
//
// The five kinds: PlxAgentDispatcher (7 s), PlxRuleDispatcher (0.5 s), PlxEdictDispatcher
// (3600 s, never stretched), PlxSimplenoteDispatcher (10 s: advances the note-sync status on the
// agent queue), PlxErrorDispatcher (5 s: queues the error check on the agent queue).
//
// What a dispatcher calls is a Target of functions the document fills; an entry left empty does
// nothing. The application installs whether it is active (ApplicationIsActive); with nothing
// installed it counts as active.
//
// Thread safety: dispatchers are made, run, suspended and cancelled on the main thread only
// (asserted: a timer armed on another thread might never fire). The status's Advance runs on the
// agent queue.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

namespace plx {

class Hypertext;

// What a document's dispatchers call.
struct PlxDispatcherTarget {
    // The document has a hypertext and its serial queue.
    std::function<bool()> isRunnable;
    std::function<void()> agents;
    std::function<void()> rules;
    std::function<void()> edicts;
    // Queues the periodic error check.
    std::function<void()> errors;
    // Adds a block to the document's agent queue.
    std::function<void(std::function<void()>)> dispatch;
    // The document's hypertext, or null.
    std::function<Hypertext*()> hypertext;
};

// The note-synchronisation status the sync dispatcher advances: five steps, and on every fifth
// a sync run starts (StartSync). Every step posts "com.morlenby.Plenthorn.simplenoteWillRun"
// with "hypertext" (the document's identity), "number" (the step after it), "max" (5) and
// "state" ("waiting", "syncing" or "cantLogin"); a notification carries no objects, so a listener
// finds the status itself by the document's identity (ForDocument).
//
// The start-up installs the maker of the real status (InstallMaker: note sync's
// SimplenoteStatus); with none installed, a due run does nothing.
//
// Threads: SetHypertext on the main thread, Advance and StartSync on the agent queue; the
// indicator reads IsActive, CantLogin and Progress from the main thread without waiting.
class NoteSyncStatus : public std::enable_shared_from_this<NoteSyncStatus> {
public:
    static constexpr int kSteps = 5;
    static constexpr char const* kNotification = "com.morlenby.Plenthorn.simplenoteWillRun";

    using Maker = std::function<std::shared_ptr<NoteSyncStatus>()>;
    // Null goes back to the plain status.
    static void InstallMaker(Maker maker);
    static std::shared_ptr<NoteSyncStatus> Make();
    // The live status last given that document, or null.
    static std::shared_ptr<NoteSyncStatus> ForDocument(uint64_t hypertext);
    static uint64_t Identity(Hypertext const* document) {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(document));
    }

    virtual ~NoteSyncStatus();
    // Main thread.
    virtual void SetHypertext(Hypertext* document);
    Hypertext* GetHypertext() const { return hypertext_.load(); }
    // The document is valid and its "CheckSimplenote" preference is on.
    virtual bool IsActive() const;
    // One step, on the agent queue.
    virtual void Advance();
    // The document is closing: no run starts from now on, and one under way is cancelled and
    // waited for. Main thread.
    virtual void Close() {}
    // The last login failed.
    virtual bool CantLogin() const { return false; }
    // Runs started (skipped ones included).
    long Starts() const { return starts_.load(); }
    int Step() const { return step_.load(); }
    // Step over steps.
    double Progress() const { return static_cast<double>(step_.load()) / kSteps; }
    // The indicator went to another document: the count starts again.
    void ResetStep() { step_.store(0); }

protected:
    // A run is due.
    virtual void StartSync() {}

private:
    std::atomic<Hypertext*> hypertext_{nullptr};
    std::atomic<int> step_{0};
    std::atomic<long> starts_{0};
};

class PlxDispatcher {
public:
    // Intervals up to this long are stretched while the application is in the background.
    static constexpr double kLongestStretched = 300.0;
    static constexpr double kInactiveStretch = 5.0;

    // Whether the application is the active one; null goes back to "always active".
    static void InstallApplicationIsActive(std::function<bool()> isActive);
    static bool ApplicationIsActive();

    // Arms the first timer. Main thread only.
    PlxDispatcher(double interval, std::shared_ptr<PlxDispatcherTarget const> target);
    virtual ~PlxDispatcher();
    PlxDispatcher(PlxDispatcher const&) = delete;
    PlxDispatcher& operator=(PlxDispatcher const&) = delete;

    virtual void WillRun() {}
    virtual void Perform() {}
    virtual void DidRun() {}
    virtual bool CanRun() const;
    // Arms the next timer: five times the interval while the application is inactive.
    virtual void Reschedule();
    virtual void CreateTimer(double seconds);
    virtual void Cancel();
    // The timer's callback: WillRun, Perform when it can run, DidRun, Reschedule.
    void Run();

    double NormalInterval() const { return normalInterval_; }
    bool IsSuspended() const { return suspended_->load(); }
    void SetSuspended(bool suspended) { suspended_->store(suspended); }
    // The dispatcher follows this flag from now on (its list's, shared by all its dispatchers).
    void ShareSuspension(std::shared_ptr<std::atomic<bool>> flag) {
        if (flag) suspended_ = std::move(flag);
    }
    bool IsArmed() const { return timer_.IsArmed(); }
    // The interval the armed timer was started with.
    double ArmedInterval() const { return armedInterval_; }

protected:
    PlxDispatcherTarget const& Target() const { return *target_; }

private:
    platform::Timer timer_;
    std::shared_ptr<PlxDispatcherTarget const> target_;
    double normalInterval_;
    double armedInterval_ = 0;
    std::shared_ptr<std::atomic<bool>> suspended_ = std::make_shared<std::atomic<bool>>(false);
    bool cancelled_ = false;
};

class PlxAgentDispatcher : public PlxDispatcher {
public:
    using PlxDispatcher::PlxDispatcher;
    void Perform() override;
};

class PlxRuleDispatcher : public PlxDispatcher {
public:
    using PlxDispatcher::PlxDispatcher;
    void Perform() override;
};

class PlxEdictDispatcher : public PlxDispatcher {
public:
    using PlxDispatcher::PlxDispatcher;
    void Perform() override;
};

class PlxSimplenoteDispatcher : public PlxDispatcher {
public:
    PlxSimplenoteDispatcher(double interval, std::shared_ptr<PlxDispatcherTarget const> target);
    void Perform() override;
    // Closes the status too: its run stops before the document goes.
    void Cancel() override;
    std::shared_ptr<NoteSyncStatus> const& Status() const { return status_; }

private:
    std::shared_ptr<NoteSyncStatus> status_;
};

class PlxErrorDispatcher : public PlxDispatcher {
public:
    using PlxDispatcher::PlxDispatcher;
    void Perform() override;
};

}  // namespace plx
