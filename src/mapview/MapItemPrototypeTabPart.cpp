/*
 * Turns a press on the prototype tab into a call for the controller's prototype chooser, with the
 * map's drag state cleared first.
 */
#include "mapview/MapItemPrototypeTabPart.h"

#include "mapview/IMapViewController.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"

namespace plx {

MapItemPrototypeTabPart::MapItemPrototypeTabPart(MapItemView* item)
    : MapItemPart(static_cast<int>(ItemPartCode::kPrototypeTab)), item_(item) {}

// Declines the press, leaving the drag state alone, when there is no controller of the expected
// class or no record.
bool MapItemPrototypeTabPart::MouseDown(platform::PEvent const& event) {
    auto* controller = item_ ? dynamic_cast<MapItemController*>(item_->Controller()) : nullptr;
    if (!controller || !controller->Info()) return false;
    // Choosing from the menu drags nothing.
    PlxMap* map = item_->MapView();
    // A missing map or map controller skips only this step; the chooser still runs.
    if (IMapViewController* mapController = map ? map->ViewController() : nullptr) {
        mapController->SetDragging(nullptr);
    }
    controller->ChoosePrototype(event);
    return true;
}

}  // namespace plx
