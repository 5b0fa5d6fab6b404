#pragma once

// What draws the parts of a note's item that belong to the map's own painters: badges, icons,
// link widgets and colour swatches (a body shape of the note). The map's drawing implements it;
// a map is made with one in its services (ItemPainting) and hands it to its drawing policy with
// each drawing context. Without one a drawing policy draws none of them.
//
// Main thread only.

#include <memory>
#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class Fills;
class LayoutInfo;
class MapOrnaments;
class Node;

enum class DarkBackground { kNo, kYes };

class ItemPainters {
public:
    virtual ~ItemPainters() = default;

    // The badge of the name in rect, in colour.
    virtual void DrawBadge(DC& dc, LayoutInfo const& info, std::string const& badge,
                           SRect const& rect, PColor const& colour, DarkBackground dark) = 0;
    virtual void DrawIcon(DC& dc, Node const* note, SRect const& rect) = 0;
    virtual void DrawLinkWidget(DC& dc, SRect const& rect) = 0;
    // The note's plain rectangular body (no histogram) in rect, opaque, with the view's fills.
    virtual void DrawSwatch(DC& dc, LayoutInfo const& info, SRect const& rect, Fills& fills) = 0;
};

// The painters a map is made with, handed to its drawing policy for each drawing. Shared, so that
// a policy drawn last by a map that is gone holds nothing dangling. Either may be none: then
// what it draws is left out.
struct ItemPainting {
    std::shared_ptr<ItemPainters> items;
    std::shared_ptr<MapOrnaments> ornaments;
};

}  // namespace plx
