#pragma once

// The base of the small objects an item view hands its work to (geometry, shadow, caption and the
// rest): one way to reach the item view, its record, its drawing policy and its map view. A helper
// keeps no copy of the view's state; it asks each time, so a view recycled for another note keeps
// its helpers. Once the item view is gone the rectangles answer zero or empty.
//
// Ownership: the item view owns its helpers; the reference back is weak.
//
// Main thread only.

#include "drawing/SRect.h"
#include "platform/qt/Responder.h"

namespace plx {

class DrawingPolicy;
class LayoutInfo;
class MapItemGeometry;
class MapItemView;
class PlxMap;

class MapItemHelper {
public:
    explicit MapItemHelper(MapItemView* item);
    virtual ~MapItemHelper() = default;
    MapItemHelper(MapItemHelper const&) = delete;
    MapItemHelper& operator=(MapItemHelper const&) = delete;

    // Null once the item view is gone.
    MapItemView* Item() const;
    void SetItem(MapItemView* item);

    MapItemGeometry* Geometry() const;
    // Null without an item view or before its first installation.
    LayoutInfo* Info() const;
    PlxMap* MapView() const;
    DrawingPolicy* GetDrawingPolicy() const;
    double Margin() const;
    // Zero rectangles without an item view.
    SRect Bounds() const;
    SRect Frame() const;

    SRect TitleDrawingRect(SRect const& rect) const;
    SRect TitleBarRect(SRect const& rect) const;

private:
    platform::Responder::Weak item_;
};

}  // namespace plx
