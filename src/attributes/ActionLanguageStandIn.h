#pragma once

// STAND-IN: replaced by the statement parser (AgentActionParser). Until statements parse, callers
// that need an action to do something install a compiler (and, if they wish, an expression parser)
// here; Action::Create and Action::ParseExpression answer what it makes while one is installed.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "action/AAValue.h"
#include "action/Action.h"

namespace plx {

class Hypertext;
class Node;

namespace platform {
class OperationQueue;
}  // namespace platform

// What the document's agent and rule managers were asked, one line per call, for tests. A run
// that was scheduled adds its own line when it runs on its queue. Any thread.
class ManagerCallLog {
public:
    std::vector<std::string> Calls() const;
    void Clear();

protected:
    void Record(std::string line);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

// STAND-IN: replaced by AgentManager
// The document's agent scheduler. Agents gather nothing yet: each entry point is recorded.
// Whether agents may run at all is one switch for the whole process.
class AgentManager : public ManagerCallLog, public std::enable_shared_from_this<AgentManager> {
public:
    explicit AgentManager(Hypertext* document) : document_(document) {}
    Hypertext* Document() const { return document_; }

    // Any thread.
    static bool Enabled();
    // Sets the process-wide switch.
    void Enable(bool enable);
    void UpdateNow(Hypertext* document);
    void Update(Node* agent);
    // Queues one run over every agent; nothing when there is no queue.
    void ScheduleUpdates(Hypertext* document, platform::OperationQueue* queue);
    // The name of the notification posted about agent runs.
    static char const* AgentNotification() { return "com.morlenby.Plenthorn.agentWillRun"; }

private:
    Hypertext* document_;
};

// STAND-IN: replaced by RuleManager
// The document's rule runner. Each entry point is recorded; RunFor also runs the note's rule.
class RuleManager : public ManagerCallLog, public std::enable_shared_from_this<RuleManager> {
public:
    explicit RuleManager(Hypertext* document) : document_(document) {}
    Hypertext* Document() const { return document_; }

    // Queues a run of at most `count` rules; nothing when there is no queue.
    void ScheduleRules(long count, platform::OperationQueue* queue);
    // Runs the note's rule now, on the calling thread (which holds the model lock).
    void RunFor(Node* note);
    void Remove(Node* note);

private:
    Hypertext* document_;
};

class ActionLanguageStandIn {
public:
    // Each answers a new object the caller owns, or null. May throw.
    using Compiler = std::function<Action*(std::string const&)>;
    using ExpressionParser = std::function<AAValue*(std::string const&)>;
    // Empty functions uninstall. Not synchronised: install before values compile.
    static void Install(Compiler compiler, ExpressionParser parser);

    // With a compiler installed: its action for the text in out, and true. False otherwise.
    static bool Compile(std::string const& text, std::unique_ptr<Action>& out);
    // With a parser installed: its tree for the text in out, and true. False otherwise.
    static bool ParseInstalled(std::string const& text, std::unique_ptr<AAValue>& out);
};

}  // namespace plx
