#include "attributes/ActionLanguageStandIn.h"

#include <atomic>
#include <mutex>

#include "model/Node.h"
#include "model/NodeActions.h"
#include "platform/core/Operation.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

std::atomic<bool> gAgentsEnabled{true};

std::string NameOf(Node const* note) { return note ? note->Name() : std::string("null"); }

ActionLanguageStandIn::Compiler& InstalledCompiler() {
    static ActionLanguageStandIn::Compiler compiler;
    return compiler;
}

ActionLanguageStandIn::ExpressionParser& InstalledParser() {
    static ActionLanguageStandIn::ExpressionParser parser;
    return parser;
}

}  // namespace

std::vector<std::string> ManagerCallLog::Calls() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return calls_;
}

void ManagerCallLog::Clear() {
    std::lock_guard<std::mutex> hold(mutex_);
    calls_.clear();
}

void ManagerCallLog::Record(std::string line) {
    std::lock_guard<std::mutex> hold(mutex_);
    calls_.push_back(std::move(line));
}

bool AgentManager::Enabled() { return gAgentsEnabled.load(); }

void AgentManager::Enable(bool enable) {
    gAgentsEnabled.store(enable);
    Record(enable ? "Enable true" : "Enable false");
}

void AgentManager::UpdateNow(Hypertext*) { Record("UpdateNow"); }

void AgentManager::Update(Node* agent) { Record("Update " + NameOf(agent)); }

void AgentManager::ScheduleUpdates(Hypertext*, platform::OperationQueue* queue) {
    if (!queue) return;
    Record("ScheduleUpdates");
    std::weak_ptr<AgentManager> const self = weak_from_this();
    queue->Add(platform::Operation::Make([self] {
        if (auto manager = self.lock()) manager->Record("agents ran");
    }));
}

void RuleManager::ScheduleRules(long count, platform::OperationQueue* queue) {
    if (!queue) return;
    Record("ScheduleRules " + std::to_string(count));
    std::weak_ptr<RuleManager> const self = weak_from_this();
    queue->Add(platform::Operation::Make([self, count] {
        if (auto manager = self.lock()) manager->Record("rules ran " + std::to_string(count));
    }));
}

void RuleManager::RunFor(Node* note) {
    Record("RunFor " + NameOf(note));
    if (note) NodeActions(note).RunRule();
}

void RuleManager::Remove(Node* note) { Record("Remove " + NameOf(note)); }

void ActionLanguageStandIn::Install(Compiler compiler, ExpressionParser parser) {
    InstalledCompiler() = std::move(compiler);
    InstalledParser() = std::move(parser);
}

bool ActionLanguageStandIn::Compile(std::string const& text, std::unique_ptr<Action>& out) {
    auto const& compile = InstalledCompiler();
    if (!compile) return false;
    out.reset(compile(text));
    return true;
}

bool ActionLanguageStandIn::ParseInstalled(std::string const& text, std::unique_ptr<AAValue>& out) {
    auto const& parse = InstalledParser();
    if (!parse) return false;
    out.reset(parse(text));
    return true;
}

}  // namespace plx
