/*
 * Picks the popover controller: the one the map's services make, else a base instance whose calls
 * do nothing.
 */
#include "mapview/InfoController.h"

#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "platform/core/MainQueue.h"

namespace plx {

std::unique_ptr<InfoController> InfoController::Make(PlxMap const* map) {
    platform::AssertMainThread();
    if (map && map->Services().info) {
        // A maker that answers null falls through too.
        if (std::unique_ptr<InfoController> made = map->Services().info()) return made;
    }
    return std::make_unique<InfoController>();
}

}  // namespace plx
