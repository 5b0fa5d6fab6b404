#pragma once

// The agent, rule and error-scan work that the document object's queues run, as one installable
// object, so that tests can see what the queues and their entry points ask for. With nothing
// installed Hypertext's DoUpdateAgent, DoUpdateRule, UpdateSomeRules, DoUpdateAgents,
// ManualUpdateNotification, EnableAgents, StartupScan and PeriodicScan do their own work; with
// an object installed they call it instead.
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
    virtual void ManualUpdateNotification(Hypertext const&) {}
    virtual void EnableAgents(Hypertext&, bool /*enable*/) {}
    virtual void StartupScan(Hypertext&) {}
    virtual void PeriodicScan(Hypertext&) {}

    // Null goes back to doing nothing.
    static void Install(std::shared_ptr<AgentWork> work);
    // Never null: an object that does nothing when none is installed.
    static std::shared_ptr<AgentWork> Installed();
    // The installed object; null when none is.
    static std::shared_ptr<AgentWork> Override();
};

}  // namespace plx
