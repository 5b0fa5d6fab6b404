#pragma once

// What the map view controller keeps of a drag over its view: the points of a background drag
// that scrolls the map by hand, and whether the map is being scrolled that way (by hand or by the
// wheel). Drops are read by the import side of the same drag, which has its own file.
//
// Points are window points (y grows downward).
//
// Main thread only.

#include "graphics/SPoint.h"

namespace plx {

namespace platform {
class PEvent;
}

class PlxMap;

class PlxMapDrag {
public:
    PlxMapDrag() = default;
    virtual ~PlxMapDrag() = default;
    PlxMapDrag(PlxMapDrag const&) = delete;
    PlxMapDrag& operator=(PlxMapDrag const&) = delete;

    bool DragScrolling() const { return dragScrolling_; }
    void SetDragScrolling(bool flag) { dragScrolling_ = flag; }
    SPoint DragStart() const { return dragStart_; }
    SPoint DragPoint() const { return dragPoint_; }

    // The drag starts (and was last seen) at the event's window point.
    void StartDrag(platform::PEvent const& event);
    // The scroll origin that keeps the map under the mouse: the view's scroll position less the
    // move since the last point seen, on both axes; (0, 0) less the move without a view. The
    // event's point becomes the last seen.
    SPoint Drag(platform::PEvent const& event, PlxMap const* view);
    // The straight-line distance from the drag's start to the event, in window points.
    double DragDistance(platform::PEvent const& event) const;

private:
    bool dragScrolling_ = false;
    SPoint dragStart_;
    SPoint dragPoint_;
};

}  // namespace plx
