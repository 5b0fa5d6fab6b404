#pragma once

// The small summary-table widget of a selected container: drawn pressed while the pointer,
// pressed on it, stays inside; released inside, it opens the summary editor through the map's
// command layer.
//
// Main thread only.

#include "graphics/SRect.h"
#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPartSummaryTableWidget : public MapItemPart {
public:
    explicit MapItemPartSummaryTableWidget(MapItemView* item);
    // The item's widget rectangle; empty without a geometry.
    SRect ActiveRect() const;
    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

private:
    bool Inside(platform::PEvent const& event) const;
    void Redraw() const;
};

}  // namespace plx
