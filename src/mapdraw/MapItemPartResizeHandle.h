#pragma once

// One of the eight resize handles of a selected note on the map, clockwise from the top-left
// corner (codes 1 to 8). A drag moves the handle's edges to the pointer, live and exact, down to
// a minimum of 24 points on screen (none for an adornment), keeping the note's proportions while
// Shift is held; a sticky adornment keeps the notes on it at their relative places. The whole
// drag is one "Resize" step.
//
// Main thread only.

#include <memory>

#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPartResizeHandle : public MapItemPart {
public:
    // The smallest side, in points on screen.
    static constexpr double kMinimumPoints = 24.0;

    static std::unique_ptr<MapItemPartResizeHandle> For(ItemPartCode code, MapItemView* item);
    MapItemPartResizeHandle(ItemPartCode code, MapItemView* item);

    bool IsLeftEdge() const;
    bool IsTopEdge() const;
    bool IsRightEdge() const;
    bool IsBottomEdge() const;

    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    float Aspect() const { return aspect_; }
    void SetAspect(float aspect) { aspect_ = aspect; }
    bool HasPostedUndo() const { return hasPostedUndo_; }
    void SetHasPostedUndo(bool posted) { hasPostedUndo_ = posted; }

private:
    bool hasPostedUndo_ = false;
    float aspect_ = 0;
};

}  // namespace plx
