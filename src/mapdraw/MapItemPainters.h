#pragma once

// What the map's painters draw for the item views of every view: link widgets, note icons and
// colour swatches. The application installs one (ItemPainters::Install).
//
// Main thread only.

#include "drawing/layout/ItemPainters.h"

namespace plx {

class MapItemPainters : public ItemPainters {
public:
    // STAND-IN: replaced by PlxBadgeScribe. Badges are not drawn yet.
    void DrawBadge(DC& dc, LayoutInfo const& info, std::string const& badge, SRect const& rect,
                   PColor const& colour, DarkBackground dark) override;
    void DrawIcon(DC& dc, Node const* note, SRect const& rect) override;
    void DrawLinkWidget(DC& dc, SRect const& rect) override;
    // The note's rectangular body in rect, opaque, charts left out.
    void DrawSwatch(DC& dc, LayoutInfo const& info, SRect const& rect, Fills& fills) override;
};

}  // namespace plx
