/*
 * Clears the view controller's dragged note and then has the item controller show the prototype
 * menu for the press; the context menu comes from the same item controller, and a missing
 * controller on either path just skips its step.
 */
#include "mapdraw/MapItemPartPrototypeTab.h"

#include "mapview/IMapViewController.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxMap.h"

namespace plx {

MapItemPartPrototypeTab::MapItemPartPrototypeTab(MapItemView* item)
    : MapItemPart(ItemPartCode::kPrototypeTab, item) {}

bool MapItemPartPrototypeTab::MouseDown(platform::PEvent const& event) {
    // Choosing from the menu drags nothing.
    if (PlxMap* map = MapView()) {
        if (IMapViewController* controller = map->ViewController())
            controller->SetDragging(nullptr);
    }
    if (auto* controller = Controller()) {
        controller->ChoosePrototype(event);
    }
    return true;
}

QMenu* MapItemPartPrototypeTab::MenuForEvent(platform::PEvent const&) {
    auto* controller = Controller();
    return controller ? controller->PrototypeContextMenu() : nullptr;
}

}  // namespace plx
