/*
 * Builds, places and selects new notes while the action is constructed, and hides or returns them
 * afterwards. Init and InitDragDuplicate walk the notes, ask the subclass for each new one and
 * pass it to Place, which records where it really ended up. StartDo and StartUndo work from those
 * records alone. The made notes are hidden on undo, not deleted, so the pointers kept here still
 * serve a redo.
 */
#include "editing/BundleMakeAction.h"

#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/NodeSelection.h"

namespace plx {

bool BundleMakeAction::Place(Making made, Node* target, Node* elder, SPoint const& at) {
    Node* note = made.note;
    NodePosition(note).DoMoveToInternal(target, elder, at.x, at.y);
    // A copy that could not enter the target goes with its owner; one made in the tree is
    // deleted in the model's sense.
    if (note->Father() != target) {
        if (!made.owned) note->Hide(true);
        return false;
    }
    // Released only after the father check, so that a refused note is still freed by its
    // unique_ptr.
    made.owned.release();  // its new father owns it
    made_.push_back(note);
    targets_[note] = target;
    // Read back from the tree, since redo needs the sibling the note actually follows.
    elders_[note] = note->ElderBrother();
    xs_[note] = at.x;
    ys_[note] = at.y;
    NodeSelection selection(note);
    // Counts placed notes only, so if the first original is skipped or refused, the next one
    // placed starts the selection.
    if (count_ == 0)
        selection.Select(false);
    else if (!selection.IsSelected())
        selection.Select(true);
    ++count_;
    return true;
}

void BundleMakeAction::Init(Node* parent, Node* elder) {
    count_ = 0;
    Node* current = elder;
    Node* const draggedFather = dragged_ ? dragged_->Father() : nullptr;
    for (Node* note : nodes_) {
        Node* target = parent;
        if (!target) {
            target = note->Father();
            current = note;  // the copy follows its original
            if (!target) continue;
        }
        target_ = target;
        if (Skips(note, target)) continue;
        Making made = MakeFor(note, target);
        if (!made.note) continue;
        Node* const copy = made.note;
        Node* next = current ? current->Brother() : target->Son();
        SPoint at = NodePosition(note).GetPosition();
        // A note from another container than the dragged one has no useful position here, so its
        // copy is placed by its new siblings.
        if (dragged_ && note->Father() != draggedFather)
            NodePosition(copy).CalculateMapPosition(target, current, next, at);
        else
            at = PlaceBeside(note, copy);
        at.x += Nudge();
        at.y += Nudge();
        // With elder E and notes A, B where B is dragged, A gives E A, then B goes right after E:
        // E B A. A following C comes after B: E B C A.
        Node* const after = note == dragged_ && DraggedFollowsGivenElder() ? elder : current;
        if (Place(std::move(made), target, after, at)) current = copy;
    }
    fresh_ = true;
}

void BundleMakeAction::InitDragDuplicate(Node* parent, Node* elder, double x, double y) {
    count_ = 0;
    target_ = parent;
    fresh_ = false;
    // A container that is no note takes nothing (and there is nothing to undo).
    if (!parent || parent->Invalid()) return;
    // Dragged from (2, 3) to (5, 4), the offset is (3, 1), so another note at (4, 4) gets its copy
    // at (7, 5). Without a dragged note the offset is zero.
    SPoint const from = dragged_ ? NodePosition(dragged_).GetPosition() : SPoint(x, y);
    double const dx = x - from.x;
    double const dy = y - from.y;
    Node* current = elder;
    for (Node* note : nodes_) {
        if (Skips(note, parent)) continue;
        Making made = MakeFor(note, parent);
        if (!made.note) continue;
        Node* const copy = made.note;
        SPoint at = NodePosition(note).GetPosition();
        at.x += dx;
        at.y += dy;
        if (Place(std::move(made), parent, current, at)) current = copy;
    }
    // The action is already done and fresh_ is false, so the next StartDo is a true redo.
    SetDone(true);
}

void BundleMakeAction::StartDo() {
    if (fresh_) {
        fresh_ = false;
        return;
    }
    PutBack(made_, targets_, elders_, xs_, ys_);
    DidPutBack();
}

void BundleMakeAction::StartUndo() {
    Hide(made_, true);
    Select(nodes_);
}

}  // namespace plx
