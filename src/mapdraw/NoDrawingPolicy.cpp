/*
 * Clones by building a default policy; nothing is copied from this one.
 */
#include "mapdraw/NoDrawingPolicy.h"

namespace plx {

std::unique_ptr<DrawingPolicy> NoDrawingPolicy::Clone() const {
    return std::make_unique<NoDrawingPolicy>();
}

}  // namespace plx
