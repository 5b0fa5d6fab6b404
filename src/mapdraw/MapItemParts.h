#pragma once

// Which part object a code hit on an item view makes: the body for the body and the title bar
// (the latter keeping its code), the part of each widget, and a plain part that ignores every
// event for any other code.
//
// Main thread only.

#include <memory>

#include "mapview/MapItemPart.h"

namespace plx {

struct MapServices;

// A new part for the code on the item view, owned by the caller.
std::unique_ptr<MapItemPart> MakeMapItemPart(ItemPartCode code, MapItemView* item);

// Makes MakeMapItemPart the factory the services' item views make their parts with.
void ProvideMapItemParts(MapServices& services);

}  // namespace plx
