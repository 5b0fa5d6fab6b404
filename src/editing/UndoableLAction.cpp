/*
 * Runs one action and keeps it reversible by working on clones. Filing registers the record, then
 * performs the action if it is not yet done. Each undo message wraps a clone in a new record,
 * registers that record and performs it, while the record that received the message leaves its own
 * action unperformed.
 */
#include "editing/UndoableLAction.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace plx {

UndoableLAction::UndoableLAction(std::unique_ptr<LAction> action, platform::UndoManager* manager)
    : PlxUndoable(NodeVector(), manager), action_(std::move(action)) {}

std::shared_ptr<UndoableLAction> UndoableLAction::UndoFor(std::unique_ptr<LAction> action,
                                                          platform::UndoManager* manager,
                                                          std::string const& localizedName) {
    if (!action) return nullptr;
    bool const copyable = action->Clone() != nullptr;
    if (!copyable) {
        platform::Log::Write(platform::Log::Level::Error,
                             "UndoableLAction: an action without a copy cannot be undone");
#ifndef NDEBUG
        std::abort();
#endif
    }
    auto record = std::make_shared<UndoableLAction>(std::move(action), manager);
    if (copyable) record->Register(&UndoableLAction::Undo, &localizedName);
    // An action the caller has already carried out is skipped, because Perform would take it back
    // if it can be undone.
    if (!record->action_->IsDone()) record->Perform();
    return record;
}

void UndoableLAction::Undo() {
    if (!action_) return;
    // Perform asks the clone for its direction, so a clone must carry over whether its action was
    // done.
    auto copy = std::make_shared<UndoableLAction>(action_->Clone(), UndoManager());
    if (!copy->action_) return;
    copy->Register(&UndoableLAction::Undo);
    copy->Perform();
}

void UndoableLAction::Perform() {
    if (!action_) return;
    if (action_->CanUndo())
        action_->Undo();
    else
        action_->Redo();
}

}  // namespace plx
