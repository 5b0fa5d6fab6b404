#pragma once

// Moves several notes into a container after an elder (positions kept), or by a drag on the map
// (the dragged note to a point, every other note by the same offset). The old and new places are
// taken once, in the constructor; nothing changes until the action is performed. Always posted:
// a drag's undo is the snapshot the map records at its first step.
//
// The notes of the dragged note's container go first, in outline order; the others follow in
// the order given.

#include "editing/MultipleMoveAction.h"

namespace plx {

class BundleMoveAction : public MultipleMoveAction {
public:
    // Into `parent` after `elder` (first when it is not a child there), positions kept.
    BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder);
    // The dragged note to (x, y), the others by the same offset; notes already in `parent` keep
    // their sibling order, the others follow `elder` in a run.
    BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder, double x,
                     double y);

    void StartDo() override;
    void StartUndo() override;

protected:
    virtual void SortMovingNodes();

private:
    void Init(Node* parent, Node* elder);
    void InitForMap(Node* parent, Node* elder, double x, double y);
    void RememberOld(Node* note);

    Places newParents_;
    Places oldParents_;
    Places oldElders_;
    Places newElders_;
    Coordinates newXs_;
    Coordinates newYs_;
    Coordinates oldXs_;
    Coordinates oldYs_;
    std::unordered_map<Node*, bool> wasHidden_;
};

}  // namespace plx
