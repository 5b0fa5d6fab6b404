#include "editing/BundleMoveAction.h"

#include <algorithm>

#include "graphics/SPoint.h"
#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/OutlineOrderComparator.h"

namespace plx {

BundleMoveAction::BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent,
                                   Node* elder)
    : MultipleMoveAction(notes) {
    DraggedNode(dragged);
    Init(parent, elder);
}

BundleMoveAction::BundleMoveAction(Node* dragged, NodeVector const& notes, Node* parent,
                                   Node* elder, double x, double y)
    : MultipleMoveAction(notes) {
    DraggedNode(dragged);
    InitForMap(parent, elder, x, y);
}

// Reading an outline order number renumbers the document first when its tree changed since the
// last numbering, so the sort sees the present outline; a single note needs no numbers at all
// (the snapshot undo of a drag moves its notes one by one through here).
void BundleMoveAction::SortMovingNodes() {
    if (!dragged_ || nodes_.size() < 2) return;
    Node* const container = dragged_->Father();
    NodeVector same;
    NodeVector others;
    for (Node* note : nodes_) (note->Father() == container ? same : others).push_back(note);
    std::stable_sort(same.begin(), same.end(), OutlineOrderComparator());
    for (Node* note : others) same.push_back(note);
    nodes_ = same;
}

void BundleMoveAction::RememberOld(Node* note) {
    oldParents_[note] = note->Father();
    oldElders_[note] = note->ElderBrother();
    SPoint const p = NodePosition(note).GetPosition();
    oldXs_[note] = p.x;
    oldYs_[note] = p.y;
    wasHidden_[note] = note->IsHidden();
}

void BundleMoveAction::Init(Node* parent, Node* elder) {
    SortMovingNodes();
    Node* current = elder && parent && elder->Father() == parent ? elder : nullptr;
    for (Node* note : nodes_) {
        RememberOld(note);
        newParents_[note] = parent;
        newElders_[note] = current;
        newXs_[note] = oldXs_[note];
        newYs_[note] = oldYs_[note];
        current = note;
    }
}

void BundleMoveAction::InitForMap(Node* parent, Node* elder, double x, double y) {
    SortMovingNodes();
    Node* current = elder && parent && elder->Father() == parent ? elder : nullptr;
    SPoint const from = dragged_ ? NodePosition(dragged_).GetPosition() : SPoint(x, y);
    double const dx = x - from.x;
    double const dy = y - from.y;
    for (Node* note : nodes_) {
        RememberOld(note);
        newParents_[note] = parent;
        if (note->Father() != parent) {
            newElders_[note] = current;
            current = note;
        } else {
            newElders_[note] = note->ElderBrother();
        }
        // The dragged note lands on the very point: an offset added back gives a rounding
        // away from it, and a drag's undo moves each note back through here.
        bool const exact = note == dragged_;
        newXs_[note] = exact ? x : oldXs_[note] + dx;
        newYs_[note] = exact ? y : oldYs_[note] + dy;
    }
}

void BundleMoveAction::StartDo() {
    for (Node* note : nodes_)
        if (wasHidden_[note]) note->Hide(false);
    DoMove(nodes_, newParents_, newElders_, newXs_, newYs_);
}

void BundleMoveAction::StartUndo() {
    DoMove(nodes_, oldParents_, oldElders_, oldXs_, oldYs_);
    for (Node* note : nodes_)
        if (wasHidden_[note]) note->Hide(true);
}

}  // namespace plx
