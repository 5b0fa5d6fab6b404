#pragma once

// The thin zone on the inner edge of a container's or an agent's title bar: dragging it sets the
// note's TitleHeight (map units) to follow the pointer, between 0.1 and the note's height, as one
// "Title Height" step.
//
// Main thread only.

#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPartAdjustTitleBar : public MapItemPart {
public:
    // The lowest title bar, in map units.
    static constexpr float kMinimumHeight = 0.1f;

    explicit MapItemPartAdjustTitleBar(MapItemView* item);

    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    bool HasPostedUndo() const { return hasPostedUndo_; }
    void SetHasPostedUndo(bool posted) { hasPostedUndo_ = posted; }

private:
    bool hasPostedUndo_ = false;
};

}  // namespace plx
