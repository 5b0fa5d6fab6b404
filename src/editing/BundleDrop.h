#pragma once

// Carries out a drop of a dragged note with its bundle (NodePosition's drop handler, installed at
// start-up): a move, copies or aliases of the bundle, posted once into the dragged note's
// document. A drop at a map point places the dragged note there and the others by the same
// offset; copies and aliases dropped at a point need no elder.

#include <optional>

#include "graphics/SPoint.h"
#include "model/NodePosition.h"
#include "model/NodeVector.h"

namespace plx {

class Node;

void PostBundleDrop(NodePosition::Drop drop, Node* dragged, NodeVector const& bundle,
                    Node* newFather, Node* elder, std::optional<SPoint> at);

}  // namespace plx
