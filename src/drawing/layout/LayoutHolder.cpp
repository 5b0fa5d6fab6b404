/*
 * Makes a missing record through the layout map, or falls back to plain lookup without one.
 */
#include "drawing/layout/LayoutHolder.h"

#include "drawing/layout/LayoutMap.h"

namespace plx {

LayoutInfo* LayoutHolder::InfoFor(Node const* note, CanCreate create) {
    LayoutMap* map = create == CanCreate::kYes ? GetLayout() : nullptr;
    return map ? map->CreateFor(note) : InfoFor(note);
}

}  // namespace plx
