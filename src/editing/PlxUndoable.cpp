#include "editing/PlxUndoable.h"

namespace plx {

PlxUndoable::PlxUndoable(NodeVector const& notes, platform::UndoManager* manager)
    : nodes_(std::make_unique<NodeVector>(notes)) {
    SetUndoManager(manager);
}

void PlxUndoable::SetUndoManager(platform::UndoManager* manager) {
    undoManager_ = manager ? manager->Weak() : std::weak_ptr<platform::UndoManager>();
}

}  // namespace plx
