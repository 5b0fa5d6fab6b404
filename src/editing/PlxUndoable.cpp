/*
 * Builds the shared base of the undo records on the main thread; a null manager leaves an empty
 * weak reference, so Register does nothing.
 */
#include "editing/PlxUndoable.h"

#include "platform/core/MainQueue.h"

namespace plx {

PlxUndoable::PlxUndoable(NodeVector const& notes, platform::UndoManager* manager)
    : nodes_(std::make_unique<NodeVector>(notes)) {
    platform::AssertMainThread();
    SetUndoManager(manager);
}

void PlxUndoable::SetUndoManager(platform::UndoManager* manager) {
    undoManager_ = manager ? manager->Weak() : std::weak_ptr<platform::UndoManager>();
}

}  // namespace plx
