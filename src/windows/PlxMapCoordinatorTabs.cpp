/*
 * Asks the map view on each call; without one the result is a default SPoint.
 */
#include "windows/PlxMapCoordinatorTabs.h"

#include "mapview/PlxMap.h"

namespace plx {

SPoint PlxMapCoordinatorTabs::CurrentScrollPosition() const {
    PlxMap* map = MapView();
    return map ? map->ScrollPos() : SPoint();
}

}  // namespace plx
