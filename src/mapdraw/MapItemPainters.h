#pragma once

// What the map's painters draw for the item views of every view: badges, link widgets, note icons
// and colour swatches (ItemPainters), and the prototype tab and leaf widgets of map notes
// (MapOrnaments). The application makes its maps with one of each (MapItemPainting).
//
// Main thread only.

#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/MapOrnaments.h"

namespace plx {

class MapItemPainters : public ItemPainters {
public:
    void DrawBadge(DC& dc, LayoutInfo const& info, std::string const& badge, SRect const& rect,
                   PColor const& colour, DarkBackground dark) override;
    void DrawIcon(DC& dc, Node const* note, SRect const& rect) override;
    void DrawLinkWidget(DC& dc, SRect const& rect) override;
    // The note's rectangular body in rect, opaque, charts left out.
    void DrawSwatch(DC& dc, LayoutInfo const& info, SRect const& rect, Fills& fills) override;
};

class MapNoteOrnaments : public MapOrnaments {
public:
    void DrawPrototypeTab(DC& dc, LayoutInfo const& info, SRect const& rect,
                          double textSize) override;
    // In the order a selected note shows them: leaf, leaf shape, direction, summary table.
    void DrawWidgets(DC& dc, LayoutInfo const& info, SRect const& rect) override;
};

// A new MapItemPainters and MapNoteOrnaments.
ItemPainting MapItemPainting();

}  // namespace plx
