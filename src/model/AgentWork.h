#pragma once

// STAND-IN: replaced by AgentManager, RuleManager and HypertextError.
//
// The agent, rule and error-scan work that the document object's queues run, as one installable
// object, so that the queues and their entry points are complete before the work itself exists.
// With nothing installed every step does nothing. Hypertext's DoUpdateAgent, DoUpdateRule,
// UpdateSomeRules, DoUpdateAgents, ManualUpdateNotification, EnableAgents, StartupScan and
// PeriodicScan call the installed object.
//
// Thread safety: Install and Installed may be called from any thread; the steps run where the
// queues run them (the worker for agent, rule and scan work, the main thread for the rest).

#include <memory>

namespace plx {

class Hypertext;
class Node;

class AgentWork {
public:
    virtual ~AgentWork() = default;
    virtual void UpdateAgent(Hypertext&, Node&) {}
    virtual void UpdateRule(Hypertext&, Node&) {}
    virtual void UpdateSomeRules(Hypertext&) {}
    virtual void UpdateAgents(Hypertext&, bool /*initial*/) {}
    virtual void ManualUpdateNotification(Hypertext&) {}
    virtual void EnableAgents(Hypertext&, bool /*enable*/) {}
    virtual void StartupScan(Hypertext&) {}
    virtual void PeriodicScan(Hypertext&) {}

    // Null goes back to doing nothing.
    static void Install(std::shared_ptr<AgentWork> work);
    // Never null.
    static std::shared_ptr<AgentWork> Installed();
};

}  // namespace plx
