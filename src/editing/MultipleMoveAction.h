#pragma once

// The base of the bundle actions that place notes (moves, copies, aliases): it knows the note the
// user dragged and offers the shared steps, selecting and hiding lists of notes and putting notes
// at remembered containers, elder siblings and map positions in two passes. The notes are kept as
// given: an alias is moved, copied or aliased as itself. The work is done in StartDo and
// StartUndo; the per-note hooks do nothing.
//
// IsMoving answers from a set kept beside the list, so that placing each of many dragged notes
// does not walk the whole list.

#include <unordered_map>
#include <unordered_set>

#include "editing/NodeBundleAction.h"

namespace plx {

class MultipleMoveAction : public NodeBundleAction {
public:
    using Places = std::unordered_map<Node*, Node*>;
    using Coordinates = std::unordered_map<Node*, double>;

    explicit MultipleMoveAction(NodeVector const& notes);

    // The note is one of the list (false for null).
    virtual bool IsMoving(Node const* note) const;
    // Sets the dragged note, takes its document when none is known yet, and appends it to the
    // list when it is not there.
    virtual void DraggedNode(Node* note);
    virtual Node* DraggedNode() const { return dragged_; }
    // The first alone, the others added to the selection.
    virtual void Select(NodeVector const& notes) const;
    virtual void Hide(NodeVector const& notes, bool hide) const;
    // Puts notes back into one container after their remembered elders, shows and selects them.
    virtual void DoMove(NodeVector const& notes, Node* parent, Places& elders, Coordinates& xs,
                        Coordinates& ys);
    // Moves notes to their containers (a null container leaves the note alone), after their
    // elders, at their positions; shows and selects nothing.
    virtual void DoMove(NodeVector const& notes, Places& parents, Places& elders, Coordinates& xs,
                        Coordinates& ys);

protected:
    // DoMove's first form with a container per note. Putting a note back is no new arrival: the
    // containers' on-add actions are not run again.
    void PutBack(NodeVector const& notes, Places& parents, Places& elders, Coordinates& xs,
                 Coordinates& ys);
    // The list was rebuilt: IsMoving answers from it again.
    void ListChanged();

    Node* dragged_ = nullptr;

private:
    std::unordered_set<Node const*> moving_;
};

}  // namespace plx
