#pragma once

// The base of every undo record: the notes it concerns (an owned copy, held by pointer, never
// owning the notes) and the undo manager it registers with, held weakly.
//
// Records are shared objects: the undo manager's entry keeps its record alive (the record is the
// entry's argument) until the entry is dropped. Main thread only.

#include <memory>
#include <string>

#include "model/NodeVector.h"
#include "platform/core/UndoManager.h"

namespace plx {

class PlxUndoable : public std::enable_shared_from_this<PlxUndoable> {
public:
    PlxUndoable(NodeVector const& notes, platform::UndoManager* manager);
    virtual ~PlxUndoable() = default;
    PlxUndoable(PlxUndoable const&) = delete;
    PlxUndoable& operator=(PlxUndoable const&) = delete;

    NodeVector const& Nodes() const { return *nodes_; }
    void SetNodes(NodeVector const& notes) { *nodes_ = notes; }
    // Null once the undo manager has gone.
    platform::UndoManager* UndoManager() const { return undoManager_.lock().get(); }
    void SetUndoManager(platform::UndoManager* manager);

    // Writes the record's state back (or applies its action).
    virtual void Perform() = 0;

protected:
    // Registers `message` on the record's undo manager with the record as argument, and names the
    // group when `name` is given. Nothing without an undo manager.
    template <class Self>
    void Register(void (Self::*message)(), std::string const* name = nullptr) {
        platform::UndoManager* manager = UndoManager();
        if (!manager) return;
        manager->RegisterUndo(std::static_pointer_cast<Self>(shared_from_this()), message);
        if (name) manager->SetActionName(*name);
    }

private:
    std::unique_ptr<NodeVector> nodes_;
    std::weak_ptr<platform::UndoManager> undoManager_;
};

}  // namespace plx
