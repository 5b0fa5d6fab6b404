/*
 * Makes the copies for the shared place, undo and redo steps of BundleMakeAction. Each constructor
 * hands the notes to the base and then starts Init or InitDragDuplicate, which call back MakeFor
 * for each original not skipped. The marks that new prototype links leave are gathered in marks_,
 * taken back on undo and set again once a redo has returned the copies to the tree.
 */
#include "editing/BundleDuplicateAction.h"

#include <set>

#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {

BundleDuplicateAction::BundleDuplicateAction(NodeVector const& notes) : BundleMakeAction(notes) {
    // Called from this constructor's body because Init uses virtual methods that the base leaves
    // pure.
    Init(nullptr, nullptr);
}

BundleDuplicateAction::BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent,
                                             Node* elder)
    : BundleMakeAction(notes) {
    // Must come before Init, which reads the dragged note to choose positions and elders.
    DraggedNode(dragged);
    Init(parent, elder);
}

BundleDuplicateAction::BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent,
                                             double x, double y)
    : BundleMakeAction(notes) {
    DraggedNode(dragged);
    // A null parent gives a null elder, and InitDragDuplicate then makes nothing.
    Node* elder = parent ? NodePosition(parent).PreceedsInMap(nullptr, x, y) : nullptr;
    InitDragDuplicate(parent, elder, x, y);
}

std::unique_ptr<LAction> BundleDuplicateAction::Clone() const {
    return std::make_unique<BundleDuplicateAction>(*this);
}

SPoint BundleDuplicateAction::FindAGoodPlace(Node* original, Node*) const {
    return NodePosition(original).NearbyPlace();
}

bool BundleDuplicateAction::Skips(Node const* note, Node const* target) const {
    return target->IsAgent() && !note->IsAdornment();
}

BundleMakeAction::Making BundleDuplicateAction::MakeFor(Node* original, Node const* target) {
    Making made;
    made.owned = original->Clone(1);
    if (!made.owned) return made;
    made.note = made.owned.get();
    // A copy going to another document joins it before it receives its prototype.
    if (made.note->GetHypertext() != target->GetHypertext())
        made.note->SetHypertext(target->GetHypertext());
    if (Node* prototype = original->GetPrototype()) {
        made.note->SetPrototype(prototype, true);
        // The copy's prototype link, and those of the children it took from the prototype,
        // marked their sources: undo takes the marks back, redo sets them again.
        marks_.AddWithin(made.note);
    }
    return made;
}

void BundleDuplicateAction::StartUndo() {
    BundleMakeAction::StartUndo();
    marks_.Unmark();
}

void BundleDuplicateAction::DidPutBack() {
    marks_.Mark();
    // Each container is told once, however many copies it got back: copies in A, A and B give two
    // announcements.
    std::set<Node*> told;
    for (Node* note : made_) {
        Node* target = targets_[note];
        if (target && told.insert(target).second) target->Changed(kChangedChildren);
    }
}

}  // namespace plx
