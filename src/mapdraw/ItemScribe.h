#pragma once

// The painter of a plain map note: its shape, with a shine on raised rectangles.
//
// Main thread only.

#include "mapdraw/MapScribe.h"

namespace plx {

class ItemScribe : public MapScribe {
public:
    ItemScribe(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& rect,
               LayoutMap& map, bool selected, bool keyWindow)
        : MapScribe(policy, info, rect, map, selected, keyWindow) {}

    // The rectangle narrowed to the shape, inside half the border.
    SRect TitleBarRect() const override;

protected:
    bool KeepsBody() const override { return true; }
    void DrawBody() override;
    void DrawTitle() override;
};

}  // namespace plx
