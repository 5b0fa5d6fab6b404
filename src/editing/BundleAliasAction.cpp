/*
 * Supplies what BundleMakeAction needs to make aliases: which notes to pass over, how to make the
 * new note and where to put it beside its original. The constructors differ in the target they
 * hand to the base: none, a parent with an elder, or a point from which the elder is worked out.
 */
#include "editing/BundleAliasAction.h"

#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"

namespace plx {

BundleAliasAction::BundleAliasAction(NodeVector const& notes) : BundleMakeAction(notes) {
    Init(nullptr, nullptr);
}

BundleAliasAction::BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent,
                                     Node* elder)
    : BundleMakeAction(notes) {
    DraggedNode(dragged);
    Init(parent, elder);
}

BundleAliasAction::BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, double x,
                                     double y)
    : BundleMakeAction(notes) {
    DraggedNode(dragged);
    // Without a parent there are no children to search for an elder, so it stays null.
    Node* elder = parent ? NodePosition(parent).PreceedsInMap(nullptr, x, y) : nullptr;
    InitDragDuplicate(parent, elder, x, y);
}

std::unique_ptr<LAction> BundleAliasAction::Clone() const {
    return std::make_unique<BundleAliasAction>(*this);
}

// The target plays no part: a note is left out for what it is, wherever its alias would go.
bool BundleAliasAction::Skips(Node const* note, Node const*) const {
    return note->IsHidden() || !note->CanBeAliased();
}

// The alias is made beside its original, in the tree; placing it moves it to its target.
BundleMakeAction::Making BundleAliasAction::MakeFor(Node* original, Node const*) {
    Making made;
    made.note = NodeMaker(original).MakeAlias(original);
    return made;
}

SPoint BundleAliasAction::PlaceBeside(Node* original, Node*) const {
    return NodePosition(original).GetPosition();
}

}  // namespace plx
