/*
 * Derives a pad's outward direction and widget square from its side and point alone.
 */
#include "drawing/links/LinkPadDescriptor.h"

namespace plx {

SPoint LinkPadDescriptor::ArrowBase() const {
    switch (side) {
        case PadSide::kLeft:
            return {-1, 0};
        case PadSide::kTop:
            return {0, -1};
        case PadSide::kRight:
            return {1, 0};
        case PadSide::kBottom:
            return {0, 1};
    }
    return {0, 0};
}

SRect LinkPadDescriptor::Rect() const {
    SRect r(point, point);
    r.Inflate(16, 16);
    // A left pad at (100, 50) yields (68, 34) to (100, 66), touching the note's edge.
    r.Offset(ArrowBase() * 16);
    return r;
}

}  // namespace plx
