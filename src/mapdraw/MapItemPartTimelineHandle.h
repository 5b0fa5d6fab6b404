#pragma once

// A handle at one end of a selected note's bar in the timeline: the left one (code 110) moves the
// note's start date, the right one (111) its end date. The part measures where the handle was
// grabbed and hands each step's pointer with that offset to the map view, whose timeline layout
// turns it into a date; the whole drag is one "Adjust Timeline" step covering the timeline's date
// attributes and the note's band. Modifier keys do nothing and nothing snaps.
//
// Main thread only.

#include <memory>

#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPartTimelineHandle : public MapItemPart {
public:
    static std::unique_ptr<MapItemPartTimelineHandle> For(ItemPartCode code, MapItemView* item);
    MapItemPartTimelineHandle(ItemPartCode code, MapItemView* item);

    bool IsLeftEdge() const;
    bool IsRightEdge() const;
    // The map view's layout margin; 0 without a map view.
    double LayoutMargin() const;

    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    bool HasPostedUndo() const { return hasPostedUndo_; }
    void SetHasPostedUndo(bool posted) { hasPostedUndo_ = posted; }

private:
    bool hasPostedUndo_ = false;
};

}  // namespace plx
