/*
 * Turns successive mouse points into scroll origins; StartDrag comes first, since Drag and
 * DragDistance measure from the points it stores.
 */
#include "mapinteraction/PlxMapDrag.h"

#include <cmath>

#include "mapview/MapEvent.h"
#include "mapview/PlxMap.h"
#include "platform/qt/PEvent.h"

namespace plx {

void PlxMapDrag::StartDrag(platform::PEvent const& event) {
    dragStart_ = WindowPoint(event);
    dragPoint_ = dragStart_;
}

SPoint PlxMapDrag::Drag(platform::PEvent const& event, PlxMap const* view) {
    SPoint const p = WindowPoint(event);
    SPoint const origin = view ? view->ScrollPos() : SPoint();
    // With the scroll position at (100, 50) and the mouse moving from (10, 10) to (14, 7), the
    // answer is (96, 53).
    double const dx = p.x - dragPoint_.x;
    double const dy = p.y - dragPoint_.y;
    dragPoint_ = p;
    // Window points grow downward like the view's, so both axes subtract.
    return SPoint(origin.x - dx, origin.y - dy);
}

double PlxMapDrag::DragDistance(platform::PEvent const& event) const {
    SPoint const p = WindowPoint(event);
    return std::hypot(p.x - dragStart_.x, p.y - dragStart_.y);
}

}  // namespace plx
