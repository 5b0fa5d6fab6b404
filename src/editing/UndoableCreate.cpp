/*
 * Undoes a creation by hiding the notes and redoes it by showing them, with one record registered
 * again at every turn. Places are read at construction, so the notes must already stand where they
 * belong.
 */
#include "editing/UndoableCreate.h"

#include "model/Node.h"
#include "model/NodeDeleter.h"
#include "model/NodePosition.h"

namespace plx {

std::shared_ptr<UndoableCreate> UndoableCreate::UndoFor(NodeVector const& notes,
                                                        platform::UndoManager* manager,
                                                        std::string const& name) {
    auto record = std::make_shared<UndoableCreate>(notes, manager);
    record->Register(&UndoableCreate::UndoCreate, &name);
    return record;
}

UndoableCreate::UndoableCreate(NodeVector const& notes, platform::UndoManager* manager)
    : PlxUndoable(notes, manager) {
    for (Node* note : Nodes()) {
        if (!note) continue;
        places_[note] = {note->Father(), note->ElderBrother(), note->GetDouble("Xpos"),
                         note->GetDouble("Ypos")};
    }
}

void UndoableCreate::UndoCreate() {
    // Registered before performing, while the manager is still undoing or redoing, so the entry
    // lands on the opposite stack.
    Register(&UndoableCreate::UndoCreate);
    Perform();
}

void UndoableCreate::Perform() {
    for (Node* note : Nodes()) {
        if (!note) continue;
        NodeDeleter deleter(note);
        // Each note's own state picks the direction: a visible one is hidden, a hidden one goes
        // back to its recorded parent, elder and position.
        if (note->IsHidden()) {
            // In its place before it shows: an alias that comes back with it may follow it.
            Place const& place = places_[note];
            NodePosition(note).Enter(place.parent, place.elder, place.x, place.y);
            deleter.Hide(false);
        } else {
            deleter.Hide(true);
        }
    }
}

}  // namespace plx
