/*
 * Pairs a drag that ignores its events with the factory that picks between it and the map
 * services' own maker.
 */
#include "mapinteraction/LinkWidgetDrag.h"

#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "platform/core/MainQueue.h"

namespace plx {

LinkWidgetDrag::LinkWidgetDrag(WidgetKind kind, LinkInfo* info, PlxMap* map,
                               platform::UndoManager* undo)
    : kind_(kind), info_(info), map_(map), undo_(undo) {}

void LinkWidgetDrag::MouseDragged(platform::PEvent const&) {}

bool LinkWidgetDrag::MouseUp(platform::PEvent const&) { return false; }

std::unique_ptr<LinkWidgetDrag> LinkWidgetDrag::Make(WidgetKind kind, LinkInfo* info, PlxMap* map,
                                                     platform::UndoManager* undo) {
    platform::AssertMainThread();
    // The map may be null, so it is tested before its services; the plain drag built below takes
    // that null map as it is.
    if (map && map->Services().linkWidgetDrag)
        return map->Services().linkWidgetDrag(kind, info, map, undo);
    return std::make_unique<LinkWidgetDrag>(kind, info, map, undo);
}

}  // namespace plx
