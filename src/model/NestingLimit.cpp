#include "model/NestingLimit.h"

#include "model/Node.h"

namespace plx {

int NestingLimit::DepthOf(Node const* note) {
    int depth = 0;
    for (Node const* up = note; up && !up->IsRoot(); up = up->Father()) ++depth;
    return depth;
}

NestingLimit::Place NestingLimit::Inside(Node* note, int depth) {
    if (!note || depth < kDeepest || !note->Father()) return {note, nullptr, depth};
    // A note deeper than the limit (an edit put it there) gives way to its ancestor at it.
    Node* atLimit = note;
    for (int d = depth; d > kDeepest && atLimit->Father(); --d) atLimit = atLimit->Father();
    return {atLimit->Father(), atLimit, kDeepest - 1, true};
}

}  // namespace plx
