#pragma once

// A document's agent scheduler. An agent tick (the agent dispatcher, through the document object)
// schedules one PlxAgentUpdateOperation per note of the document, in outline order, on the
// document's agent queue; each updates its note (an agent's whole query pass, Agent.h) under the
// document's model lock and announces the progress with the notification
// "com.morlenby.Plenthorn.agentWillRun", posted on the worker after the lock is let go.
//
// Switches: Enabled()/EnableAll is one switch for the whole process (StDisableAgents scopes
// it); IsEnabled()/Enable is this document's (the "automatic agent updates" setting). A pass runs
// only with both on; UpdateNow runs with the process switch on whatever the document's.
//
// Bounds: a tick with more than 1000 operations still waiting logs "Pending operations: N" and
// schedules nothing. One notification is posted for each agent and smart adornment; of the
// other notes one in ten, named "--none--", counted across passes and documents.
//
// Notes between scheduling and running: an operation holds its note by pointer (notes are never
// freed while their document is open, and the document's queue is cancelled and gone before its
// hypertext is), and does nothing when the note was hidden since or the document is closing.
//
// Thread safety: the process switch and the counters may be used from any thread; scheduling
// and updates run on the agent queue, taking the model lock for each unit of work.

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Operation.h"

namespace plx {

class Hypertext;
class Node;

namespace platform {
class OperationQueue;
}

// One note's update in a pass.
class PlxAgentUpdateOperation : public platform::Operation {
public:
    explicit PlxAgentUpdateOperation(Node* note) : node(note) {}
    // Not owned.
    Node* const node;

protected:
    void Main() override;

private:
    friend class AgentManager;
    std::weak_ptr<class AgentManager> manager_;
    Hypertext* document_ = nullptr;
};

class AgentManager : public std::enable_shared_from_this<AgentManager> {
public:
    static constexpr std::size_t kMaxWaitingOperations = 1000;
    static constexpr int kOrdinaryNotesPerNotice = 10;

    AgentManager() = default;
    AgentManager(AgentManager const&) = delete;
    AgentManager& operator=(AgentManager const&) = delete;
    virtual ~AgentManager() = default;

    // One pass of every note, queued on the queue (none without one). Takes the model lock
    // while it walks the outline.
    virtual void ScheduleUpdates(Hypertext* document, platform::OperationQueue* queue);
    // Every note now, on the calling thread, even with this document's updates off.
    virtual void UpdateNow(Hypertext* document);
    virtual void UpdateAll(Hypertext* document);
    // One note now; the caller holds the model lock.
    virtual void Update(Node* note);
    virtual bool IsEnabled() const { return enabled_.load(); }
    virtual void Enable(bool enable) { enabled_.store(enable); }
    virtual void Reset() { current_.store(nullptr); }
    virtual void SetMaxTimeInterval(double seconds) { maxTimeInterval_.store(seconds); }
    virtual double MaxTimeInterval() const { return maxTimeInterval_.load(); }
    virtual void NotifyObservers();
    // Posts the progress notice for the note (every agent and smart adornment, every tenth
    // other note); nothing for null. Reads the note under the model lock, posts after it.
    virtual void NotifyObservers(Node* note);
    virtual bool NotifyWhenUpdating(Node const* note) const;

    static char const* AgentNotification() { return "com.morlenby.Plenthorn.agentWillRun"; }
    static bool Enabled();
    static void EnableAll(bool enable);
    // The process-wide count of notes passed without a notice (tests reset it).
    static void ResetNoticeCount();

private:
    friend class PlxAgentUpdateOperation;
    void RunOperation(PlxAgentUpdateOperation& operation, Hypertext* document);

    std::atomic<bool> enabled_{true};
    std::atomic<Node*> current_{nullptr};
    std::atomic<double> maxTimeInterval_{0.01};
    std::atomic<platform::OperationQueue*> queue_{nullptr};
};

// Switches every agent of the process off for the scope, and back to what it found.
class StDisableAgents {
public:
    StDisableAgents();
    virtual ~StDisableAgents();
    StDisableAgents(StDisableAgents const&) = delete;
    StDisableAgents& operator=(StDisableAgents const&) = delete;

private:
    bool saved_;
};

}  // namespace plx
