#include "mapview/PlxMapCommands.h"

#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"

namespace plx {

void PlxMapCommands::FocusOn(Node* container) {
    PlxMap* map = MapView();
    if (map && container) map->SetParentSafely(container);
}

void PlxMapCommands::EditSummaryTable() {
    PlxMap* map = MapView();
    if (IMapViewController* controller = map ? map->ViewController() : nullptr)
        controller->EditSummaryTable();
}

}  // namespace plx
