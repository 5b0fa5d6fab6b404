/*
 * Follows the chain from map view to hypertext to list afresh on each call.
 */
#include "windows/PlxMapCoordinatorErrors.h"

#include "mapview/PlxMap.h"
#include "model/Hypertext.h"

namespace plx {

PlxErrorList* PlxMapCoordinatorErrors::Errors() const {
    PlxMap* map = MapView();
    Hypertext* document = map ? map->Document() : nullptr;
    return document ? document->ErrorList() : nullptr;
}

}  // namespace plx
