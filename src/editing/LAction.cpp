#include "editing/LAction.h"

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

void LAction::Redo() {
    if (CanRedo()) RedoSelf();
    done_ = true;
}

void LAction::Undo() {
    if (CanUndo()) UndoSelf();
    done_ = false;
}

NodeAction::NodeAction(Node* note, bool done)
    : LAction(done), node_(note ? note->GetOriginal() : nullptr) {}

// The note model's posting road, defined here where actions are complete types: the model
// itself knows actions only by name.
void Hypertext::PostAction(std::unique_ptr<LAction> action) {
    if (action) action->Redo();
}

void NodeFacade::PostAction(std::unique_ptr<LAction> action) const {
    // Without a document nothing performs it: the action just goes.
    if (Hypertext* document = GetHypertext()) document->PostAction(std::move(action));
}

}  // namespace plx
