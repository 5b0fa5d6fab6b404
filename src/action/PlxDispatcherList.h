#pragma once

// A document's five dispatchers (PlxDispatcher.h): agents every 7 s, rules every 0.5 s, edicts
// every 3600 s, note synchronisation every 10 s and error checks every 5 s, each re-armed after it
// runs and stretched five-fold while the application is inactive (the edicts excepted).
//
// ForDocument cancels and replaces them all. Suspend and Resume set and clear one flag for every
// dispatcher, present and future: suspended dispatchers keep ticking but start no work. Cancel
// invalidates the timers and empties the list; Suspend and Resume then change nothing to come
// until the next ForDocument takes the flag over.
//
// Thread safety: main thread only (Suspend, Resume, IsSuspended, HasDispatchers and
// AgentDispatcherSuspended: any thread).

#include <atomic>
#include <memory>
#include <vector>

#include "action/PlxDispatcher.h"
#include "platform/core/Clock.h"

namespace plx {

class PlxDispatcherList {
public:
    enum class Kind { Agents, Rules, Edicts, NoteSync, Errors };
    static constexpr double kAgentInterval = 7.0;
    static constexpr double kRuleInterval = 0.5;
    static constexpr double kEdictInterval = 3600.0;
    static constexpr double kNoteSyncInterval = 10.0;
    static constexpr double kErrorInterval = 5.0;

    using Target = PlxDispatcherTarget;

    PlxDispatcherList();
    ~PlxDispatcherList();
    PlxDispatcherList(PlxDispatcherList const&) = delete;
    PlxDispatcherList& operator=(PlxDispatcherList const&) = delete;

    // Replaces any dispatchers with the five of the target, armed. Main thread.
    void ForDocument(Target target);
    void Add(std::unique_ptr<PlxDispatcher> dispatcher);
    void Remove(PlxDispatcher* dispatcher);
    std::size_t Count() const { return dispatchers_.size(); }
    void Suspend();
    void Resume();
    bool IsSuspended() const { return suspended_->load(); }
    void Cancel();
    bool HasDispatchers() const { return armed_.load(); }
    // The agent dispatcher's suspended flag; false when there are no dispatchers.
    bool AgentDispatcherSuspended() const { return HasDispatchers() && suspended_->load(); }
    static platform::Clock::Interval IntervalOf(Kind kind);

    // The named dispatchers; null when there are none.
    PlxDispatcher* AgentDispatcher() const { return agent_; }
    PlxDispatcher* RuleDispatcher() const { return rule_; }
    PlxDispatcher* EdictDispatcher() const { return edict_; }
    PlxSimplenoteDispatcher* SimplenoteDispatcher() const { return simplenote_; }
    PlxDispatcher* ErrorDispatcher() const { return error_; }

private:
    void ClearNames();

    // One flag for every dispatcher of the list, present and future.
    std::shared_ptr<std::atomic<bool>> const suspended_ = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> armed_{false};
    std::vector<std::unique_ptr<PlxDispatcher>> dispatchers_;
    // Cancelled dispatchers, kept until the next ForDocument or the end: one of them may be the
    // one whose work cancelled the list.
    std::vector<std::unique_ptr<PlxDispatcher>> retired_;
    PlxDispatcher* agent_ = nullptr;
    PlxDispatcher* rule_ = nullptr;
    PlxDispatcher* edict_ = nullptr;
    PlxSimplenoteDispatcher* simplenote_ = nullptr;
    PlxDispatcher* error_ = nullptr;
};

}  // namespace plx
