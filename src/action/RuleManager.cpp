/*
 * Runs the rules of a document's notes in outline order, a limited number at a time, so that a
 * long pass is spread over several ticks. ScheduleRules queues an operation that calls Run(count),
 * which takes the model lock and repeats Run(); each step finds a note through Next, notifies
 * observers and runs the rule. position_ keeps the place between ticks, and null means that the
 * next step starts from the root. It is a raw pointer, so Remove has to be called before a note
 * goes away.
 */
#include "action/RuleManager.h"

#include <cstdint>

#include "action/Action.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/StChanges.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Operation.h"
#include "platform/core/OperationQueue.h"

namespace plx {

void RuleManager::ScheduleRules(long count, platform::OperationQueue* queue) {
    if (!queue) return;
    // An operation that is already executing does not block a new one, so the next batch can line
    // up behind it.
    if (std::shared_ptr<platform::Operation> previous = waiting_.lock();
        previous && !previous->IsExecuting() && !previous->IsFinished() &&
        !previous->IsCancelled())
        return;
    // A weak reference keeps a queued run from prolonging the manager's life; if the manager has
    // gone by then, the operation does nothing.
    std::weak_ptr<RuleManager> const self = weak_from_this();
    std::shared_ptr<platform::Operation> operation =
        platform::Operation::Make([self, count] {
            std::shared_ptr<RuleManager> manager = self.lock();
            if (!manager || !manager->hypertext_ || manager->hypertext_->IsClosing()) return;
            manager->Run(static_cast<int>(count));
        });
    operation->SetPriority(platform::OperationPriority::High);
    waiting_ = operation;
    queue->Add(std::move(operation));
}

void RuleManager::Run(int count) {
    if (count <= 0 || !hypertext_) return;
    ModelHold hold(hypertext_->Lock());
    StChanges batch(hypertext_);
    // Without the break, the step after the end of the outline would begin again at the root
    // within the same batch. With a count of 25 and 10 rules left, ten steps run rules, the
    // eleventh finds the end and the loop stops.
    for (int i = 0; i < count; ++i) {
        Run();
        if (!position_) break;
    }
}

void RuleManager::Run() {
    hypertext_->Lock().AssertHeld("RuleManager::Run");
    Node* const previous = position_;
    Next();
    // A step that starts from null and finds no rule has not completed a pass, so it is not
    // counted.
    if (previous && !position_) FinishScan();
    if (position_) {
        NotifyObservers();
        RunFor(position_);
    }
}

void RuleManager::RunAll() {
    if (!hypertext_) return;
    ModelHold hold(hypertext_->Lock());
    StChanges batch(hypertext_);
    // This shares position_ with the ticked scan, so a pass in progress is abandoned and the next
    // tick starts from the top.
    position_ = nullptr;
    while (Node* note = Next()) RunFor(note);
}

void RuleManager::RunFor(Node* note) {
    if (note) NodeActions(note).RunRule();
}

void RuleManager::Remove(Node* note) {
    if (note && position_ == note) position_ = nullptr;
}

void RuleManager::Cleanup() { rule_ = nullptr; }

Action* RuleManager::GetRule(Node* note) {
    if (!note || note->GetBoolean("RuleDisabled")) return nullptr;
    if (!rule_) {
        Attribute* found = AttributeInfo(hypertext_).GetAttribute("Rule");
        // An invalid attribute is not cached: the rule is then fetched by name, and the lookup is
        // tried again on the next call.
        if (found && found->IsValid()) rule_ = found;
    }
    return rule_ ? note->GetAction(rule_) : note->GetAction("Rule");
}

Node* RuleManager::Next() {
    Node* note = position_ ? position_ : (hypertext_ ? hypertext_->GetRoot() : nullptr);
    if (!note) return nullptr;
    if (hypertext_) hypertext_->Lock().AssertHeld("RuleManager::Next");
    // The starting note is not examined: the root's own rule never runs in a scan.
    for (note = note->Next(); note; note = note->Next()) {
        if (note->IsAlias()) continue;
        Action* rule = GetRule(note);
        if (rule && rule->IsValid(note)) {
            position_ = note;
            return note;
        }
    }
    position_ = nullptr;
    return nullptr;
}

void RuleManager::FinishScan() {
    finishedScans_.fetch_add(1);
    // A pass over every note is when the document's word index catches up with their edits.
    if (hypertext_) hypertext_->PrepareLynx();
}

void RuleManager::NotifyObservers() {
    if (!position_) return;
    platform::Notification notice;
    notice.name = RuleNotification();
    notice.userInfo["name"] = position_->Name();
    notice.userInfo["hypertext"] = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hypertext_));
    notice.userInfo["number"] = static_cast<int64_t>(position_->GetOutlineOrder());
    notice.userInfo["max"] = static_cast<int64_t>(hypertext_->CellCount());
    platform::NotificationCenter::Default().Post(notice);
}

}  // namespace plx
