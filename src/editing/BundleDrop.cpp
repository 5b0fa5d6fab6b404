/*
 * Turns a drop into one undoable action and posts it through the dragged note's NodePosition. The
 * kind of drop picks alias, copy or move, and the presence of a map point picks which constructor
 * of that action is used. The duplicate action already makes its notes while it is built, so those
 * copies exist before PostAction is called, whereas a move changes nothing until it is performed.
 */
#include "editing/BundleDrop.h"

#include <memory>

#include "editing/BundleAliasAction.h"
#include "editing/BundleDuplicateAction.h"
#include "editing/BundleMoveAction.h"
#include "editing/LAction.h"

namespace plx {

namespace {

std::unique_ptr<LAction> DropAction(NodePosition::Drop drop, Node* dragged,
                                    NodeVector const& bundle, Node* newFather, Node* elder,
                                    std::optional<SPoint> at) {
    using Drop = NodePosition::Drop;
    // Only the move takes the elder along with the point; a duplicate works out its own elder from
    // the container and the point.
    if (at) {
        if (drop == Drop::kAlias)
            return std::make_unique<BundleAliasAction>(dragged, bundle, newFather, at->x, at->y);
        if (drop == Drop::kCopy)
            return std::make_unique<BundleDuplicateAction>(dragged, bundle, newFather, at->x,
                                                           at->y);
        return std::make_unique<BundleMoveAction>(dragged, bundle, newFather, elder, at->x, at->y);
    }
    if (drop == Drop::kAlias)
        return std::make_unique<BundleAliasAction>(dragged, bundle, newFather, elder);
    if (drop == Drop::kCopy)
        return std::make_unique<BundleDuplicateAction>(dragged, bundle, newFather, elder);
    // Every kind other than alias and copy ends as a move.
    return std::make_unique<BundleMoveAction>(dragged, bundle, newFather, elder);
}

}  // namespace

void PostBundleDrop(NodePosition::Drop drop, Node* dragged, NodeVector const& bundle,
                    Node* newFather, Node* elder, std::optional<SPoint> at) {
    NodePosition(dragged).PostAction(DropAction(drop, dragged, bundle, newFather, elder, at));
}

}  // namespace plx
