/*
 * Works out the map rectangle through NodePosition at each call, caching nothing.
 */
#include "model/PlxNode.h"

#include "model/NodePosition.h"

namespace plx {

SRect PlxNode::Rect() const { return NodePosition(note_).MapRect(); }

}  // namespace plx
