#pragma once

// Deletes a list of notes as one step: each note is hidden (it leaves its container, the note
// index and the selection, but stays in memory) and undo puts it back in its remembered
// container, after its remembered elder, at its remembered position, the restored notes becoming
// the selection. Aliases whose original is in the list are left out: they go and come back with
// it. Links are left to the note model: hiding a note hides its links, showing brings them back.
//
// Undo puts the notes back in the reverse of the order they went, each in its place before it
// shows: an alias hidden with its original remembers the elder it had then, which may be a note
// deleted before the original, or the original itself.
//
// A note put back re-enters its container without the move hooks: the container's on-add action
// ran when the note first came, and does not run again on undo.
//
// A note whose elder comes back later in the same undo is placed again once the elder is back,
// so the list's order does not matter for the listed notes.

#include <map>
#include <set>

#include "editing/NodeBundleAction.h"

namespace plx {

class BundleDeleteAction : public NodeBundleAction {
public:
    explicit BundleDeleteAction(NodeVector const& notes);

    std::unique_ptr<LAction> Clone() const override;

    // The notes in order, less every alias whose original is in the list too.
    static NodeVector RemoveRedundantAliases(NodeVector const& notes);

    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;
    void FinishUndo() override;
    // Always: undo reaches notes that have left the note index.
    bool CanDo(Node const*) const override { return true; }

protected:
    void UndoSelf() override;

private:
    // Listed notes inside another listed note: they go and come back with it.
    std::set<Node const*> inside_;
    std::map<Node*, Node*> parents_;
    std::map<Node*, Node*> elders_;
    std::map<Node*, double> xs_;
    std::map<Node*, double> ys_;
    // During an undo: the aliases of the listed notes that came back with them.
    std::set<Node const*> cameBack_;
    void MoveWithItsAliases(Node* note, Node* elder);
};

}  // namespace plx
