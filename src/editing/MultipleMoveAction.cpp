#include "editing/MultipleMoveAction.h"

#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/NodeSelection.h"

namespace plx {

MultipleMoveAction::MultipleMoveAction(NodeVector const& notes)
    : NodeBundleAction(notes, false, Notes::kAsGiven) {
    ListChanged();
}

void MultipleMoveAction::ListChanged() {
    moving_.clear();
    moving_.reserve(nodes_.size());
    for (Node* note : nodes_) moving_.insert(note);
}

bool MultipleMoveAction::IsMoving(Node const* note) const {
    return note && moving_.count(note) != 0;
}

void MultipleMoveAction::DraggedNode(Node* note) {
    dragged_ = note;
    if (!note) return;
    if (!hypertext_) hypertext_ = note->GetHypertext();
    if (moving_.insert(note).second) nodes_.push_back(note);
}

void MultipleMoveAction::Select(NodeVector const& notes) const {
    NodeSelection::SelectInOrder(notes);
}

void MultipleMoveAction::Hide(NodeVector const& notes, bool hide) const {
    for (Node* note : notes) note->Hide(hide);
}

void MultipleMoveAction::DoMove(NodeVector const& notes, Node* parent, Places& elders,
                                Coordinates& xs, Coordinates& ys) {
    Places parents;
    for (Node* note : notes) parents[note] = parent;
    PutBack(notes, parents, elders, xs, ys);
}

void MultipleMoveAction::PutBack(NodeVector const& notes, Places& parents, Places& elders,
                                 Coordinates& xs, Coordinates& ys) {
    for (Node* note : notes) {
        Node* elder = elders[note];
        if (IsMoving(elder)) elder = nullptr;
        // In its place before it shows: an alias that comes back with it may follow it.
        NodePosition(note).Enter(parents[note], elder, xs[note], ys[note]);
        note->Hide(false);
    }
    Select(notes);
    // Notes whose elder was put back after them follow it again.
    for (Node* note : notes) {
        Node* elder = elders[note];
        if (!elder || elder->IsHidden() || elder->Father() != parents[note]) continue;
        if (note->ElderBrother() != elder)
            NodePosition(note).Enter(parents[note], elder, xs[note], ys[note]);
    }
}

void MultipleMoveAction::DoMove(NodeVector const& notes, Places& parents, Places& elders,
                                Coordinates& xs, Coordinates& ys) {
    for (Node* note : notes) {
        Node* elder = elders[note];
        if (IsMoving(elder)) elder = nullptr;
        if (Node* parent = parents[note])
            NodePosition(note).DoMoveToInternal(parent, elder, xs[note], ys[note]);
    }
    for (Node* note : notes) {
        Node* parent = parents[note];
        Node* elder = elders[note];
        if (!parent || note->ElderBrother() == elder) continue;
        // The adornments the note lay on before the whole move stay its old ones: the second
        // placing must not make the first pass's place count as where it came from. A note the
        // first pass put in its place needs neither (finding adornments scans every sibling).
        NodeVector const kept = note->OldAdornments();
        NodePosition(note).RememberOldAdornments();
        NodePosition(note).DoMoveToInternal(parent, elder, xs[note], ys[note]);
        note->SetOldAdornments(kept);
    }
}

}  // namespace plx
