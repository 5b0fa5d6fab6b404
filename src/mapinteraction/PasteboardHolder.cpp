/*
 * Runs the importer over the holder's own pasteboard, first without a target as a mere test, then
 * on the placeholder note that the creation action has made. The import ends either in hidden
 * notes or in one registered undo step.
 */
#include "mapinteraction/PasteboardHolder.h"

#include "editing/NodeCreateAction.h"
#include "editing/UndoableLAction.h"
#include "import/ImportManager.h"
#include "mapinteraction/Actionable.h"
#include "model/NodeDeleter.h"
#include "platform/core/MainQueue.h"

namespace plx {

bool PasteboardHolder::OffersImportable() const {
    return ImportManager(this, nullptr, nullptr).CouldImport();
}

bool PasteboardHolder::ImportInto(Actionable* controller, std::unique_ptr<NodeCreateAction> action,
                                  Node* container) const {
    platform::AssertMainThread();
    // Without a placeholder there is nothing to fill, so the importer is not even started.
    if (!action || !action->CreatedNode()) return false;
    ImportManager manager(this, action->CreatedNode(), container);
    manager.AllowAdornments(AllowAdornments());
    manager.Import();
    NodeVector const targets = manager.Targets();
    if (manager.DontCreate()) {
        // Nothing to keep: a note left behind would be one no undo takes away.
        NodeDeleter(action->CreatedNode()).Hide(true);
        for (Node* note : targets) NodeDeleter(note).Hide(true);
        return false;
    }
    // The action must learn its notes before the next call takes it over.
    action->CreatedNodes(targets);
    UndoableLAction::UndoFor(std::move(action), controller ? controller->UndoManager() : nullptr,
                             "Create note");
    return true;
}

}  // namespace plx
