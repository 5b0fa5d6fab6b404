#pragma once

// The small painters of a map note that the map view's own controls provide: the prototype tab
// and the leaf, shape, direction and summary-table widgets of a selected note. The map's drawing
// implements them; a map is made with them in its services (ItemPainting); without them the note
// painters draw none.
//
// Main thread only.

#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;

class MapOrnaments {
public:
    virtual ~MapOrnaments() = default;

    // The tab in rect (nothing for an empty one) at the text size.
    virtual void DrawPrototypeTab(DC& dc, LayoutInfo const& info, SRect const& rect,
                                  double textSize) = 0;
    // The leaf, leaf-shape, leaf-direction and summary-table widgets of the note in rect.
    virtual void DrawWidgets(DC& dc, LayoutInfo const& info, SRect const& rect) = 0;
};

}  // namespace plx
