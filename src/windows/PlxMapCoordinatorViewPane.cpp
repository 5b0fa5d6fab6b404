/*
 * Passes both calls to the map view of the moment; without one they do nothing.
 */
#include "windows/PlxMapCoordinatorViewPane.h"

#include "mapview/PlxMap.h"

namespace plx {

void PlxMapCoordinatorViewPane::SetDocument(Hypertext* document) {
    if (PlxMap* map = MapView()) map->SetDocument(document);
}

void PlxMapCoordinatorViewPane::WillClose() {
    if (PlxMap* map = MapView()) map->WillClose();
}

}  // namespace plx
