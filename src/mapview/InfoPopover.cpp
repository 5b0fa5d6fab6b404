/*
 * Tries up to two makers in order, the map's services and then the caller's, so Make never answers
 * null.
 */
#include "mapview/InfoPopover.h"

#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "platform/core/MainQueue.h"

namespace plx {

std::unique_ptr<InfoPopover> InfoPopover::Make(PlxMap const* map, Maker const& otherwise) {
    platform::AssertMainThread();
    if (map && map->Services().info) {
        if (std::unique_ptr<InfoPopover> made = map->Services().info()) return made;
    }
    // Also reached when the services' maker answered null; an empty function is skipped.
    if (otherwise) {
        if (std::unique_ptr<InfoPopover> made = otherwise()) return made;
    }
    return std::make_unique<InfoPopover>();
}

}  // namespace plx
