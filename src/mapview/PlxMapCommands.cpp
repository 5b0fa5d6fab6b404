#include "mapview/PlxMapCommands.h"

#include "mapview/PlxMap.h"

namespace plx {

void PlxMapCommands::FocusOn(Node* container) {
    PlxMap* map = MapView();
    if (map && container) map->SetParentSafely(container);
}

}  // namespace plx
