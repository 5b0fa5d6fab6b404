#pragma once

// A document's rule runner. Each rule tick queues one operation (high priority, so it overtakes
// waiting agent updates) that runs at most `count` rules under the document's model lock,
// walking the outline from where the last one stopped; a pass ends at the end of the outline and
// the next tick starts again from the top. The root's own rule never runs in a scan; aliases,
// notes whose RuleDisabled is set and notes whose rule does not parse are passed over. Before a
// rule runs, "com.morlenby.Plenthorn.ruleWillRun" is posted on the worker.
//
// A rule operation is not queued while the previous one of this document still waits, so a slow
// rule never builds a backlog of ticks behind it.
//
// Thread safety: ScheduleRules and the counters from any thread; the scan itself (Run, RunAll,
// Next, Remove, GetRule) under the model lock.

#include <atomic>
#include <memory>

#include "model/Hypertext.h"

namespace plx {

class Action;
class Attribute;
class Hypertext;
class Node;

namespace platform {
class Operation;
class OperationQueue;
}  // namespace platform

class RuleManager : public std::enable_shared_from_this<RuleManager> {
public:
    static constexpr long kRulesPerTick = 25;

    explicit RuleManager(Hypertext* document) : hypertext_(document) {}
    RuleManager(RuleManager const&) = delete;
    RuleManager& operator=(RuleManager const&) = delete;
    virtual ~RuleManager() = default;

    Hypertext* GetHypertext() const { return hypertext_; }

    // Queues a run of at most `count` rules; nothing without a queue or while the previous run
    // still waits.
    virtual void ScheduleRules(long count, platform::OperationQueue* queue);
    // Every rule of the document, from the top, in one change batch.
    virtual void RunAll();
    // One step of the scan.
    virtual void Run() PLX_REQUIRES(hypertext_->Lock());
    // Up to `count` steps in one change batch, stopping at the end of a pass.
    virtual void Run(int count);
    // Runs the note's rule now.
    virtual void RunFor(Node* note);
    // The scan forgets the note when it stands on it (the document removes the note).
    virtual void Remove(Node* note);
    // Forgets the cached declaration of Rule.
    virtual void Cleanup();
    // The note's compiled rule; null for null, a disabled rule or no rule.
    virtual Action* GetRule(Node* note);
    // The next note whose rule runs, or null at the end of the outline.
    virtual Node* Next() PLX_REQUIRES(hypertext_->Lock());
    // A pass has ended: counted, and the document's word index rebuilt (Hypertext::PrepareLynx).
    virtual void FinishScan();
    virtual void NotifyObservers();

    Node* ScanPosition() const { return position_; }
    long FinishedScans() const { return finishedScans_.load(); }

    static char const* RuleNotification() { return "com.morlenby.Plenthorn.ruleWillRun"; }

private:
    Hypertext* hypertext_;
    Node* position_ = nullptr;
    Attribute* rule_ = nullptr;
    std::atomic<long> finishedScans_{0};
    std::weak_ptr<platform::Operation> waiting_;
};

}  // namespace plx
