#pragma once

// The base of the actions that make one change to each note of a list: Redo and Undo run a fixed
// sequence of hooks (before the notes, each note that may be touched, after the notes) inside
// one change batch, so the views hear of the whole action at once. Notes are undone in the order
// they were done.

#include "editing/LAction.h"
#include "model/NodeVector.h"

namespace plx {

class Hypertext;

class NodeBundleAction : public LAction {
public:
    // Null entries are dropped; `asGiven` false replaces aliases by their originals.
    enum class Notes { kOriginals, kAsGiven };
    NodeBundleAction(NodeVector const& notes, bool done, Notes notesAs);

    NodeVector const& Nodes() const { return nodes_; }
    Hypertext* GetHypertext() const { return hypertext_; }

    virtual void DoOne(Node*) {}
    virtual void UndoOne(Node*) {}
    virtual void StartDo() {}
    virtual void StartUndo() {}
    virtual void FinishDo() {}
    virtual void FinishUndo() {}
    // Whether the per-note hook may touch the note: it is still in the document's note index.
    virtual bool CanDo(Node const* note) const;

protected:
    void RedoSelf() override;
    void UndoSelf() override;

    // One direction: the start hook, the hook per note that may be touched, the finish hook.
    void Run(void (NodeBundleAction::*start)(), void (NodeBundleAction::*one)(Node*),
             void (NodeBundleAction::*finish)());

    Hypertext* hypertext_ = nullptr;
    NodeVector nodes_;
};

}  // namespace plx
