#pragma once

// A document's periodic work: five one-shot timers on the main thread, each re-armed after it
// runs: agents every 7 s, rules every 0.5 s, edicts every 3600 s, note synchronisation every
// 10 s and error checks every 5 s. A timer whose document is not runnable, or while the list is
// suspended, skips its work but keeps ticking.
//
// Suspend and Resume set and clear one flag for every timer, present and future. Cancel
// invalidates the timers and empties the list (ForDocument makes them again).
//
// Not yet: the slower rhythm while the application is inactive (there is no application state
// to follow yet), and the note-synchronisation work itself (its timer ticks and does nothing
// until a target is given).
//
// Thread safety: main thread only (Suspend, Resume and the questions: any thread); the timers
// fire on the main thread (Timer.h, on the movable clock).

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Timer.h"

namespace plx {

class PlxDispatcherList {
public:
    enum class Kind { Agents, Rules, Edicts, NoteSync, Errors };
    static constexpr double kAgentInterval = 7.0;
    static constexpr double kRuleInterval = 0.5;
    static constexpr double kEdictInterval = 3600.0;
    static constexpr double kNoteSyncInterval = 10.0;
    static constexpr double kErrorInterval = 5.0;

    // What the timers call: each entry may be empty.
    struct Target {
        std::function<bool()> isRunnable;
        std::function<void()> agents;
        std::function<void()> rules;
        std::function<void()> edicts;
        std::function<void()> noteSync;
        std::function<void()> errors;
    };

    PlxDispatcherList();
    ~PlxDispatcherList();
    PlxDispatcherList(PlxDispatcherList const&) = delete;
    PlxDispatcherList& operator=(PlxDispatcherList const&) = delete;

    // Replaces any timers with the five of the target, armed.
    void ForDocument(Target target);
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspended_; }
    void Cancel();
    bool HasDispatchers() const { return armed_.load(); }
    // The agent timer's suspended flag; false when there are no timers.
    bool AgentDispatcherSuspended() const { return HasDispatchers() && suspended_; }
    static platform::Clock::Interval IntervalOf(Kind kind);

private:
    struct Dispatcher;
    void Arm(Dispatcher& dispatcher);

    std::atomic<bool> suspended_{false};
    std::atomic<bool> armed_{false};  // whether timers_ holds the five timers
    std::shared_ptr<Target> target_;
    std::vector<std::unique_ptr<Dispatcher>> timers_;
    // Cancelled timers, kept until the next ForDocument: one of them may be running its callback.
    std::vector<std::unique_ptr<Dispatcher>> retired_;
};

}  // namespace plx
