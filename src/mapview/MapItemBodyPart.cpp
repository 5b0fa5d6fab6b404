#include "mapview/MapItemBodyPart.h"

#include "drawing/layout/LayoutInfo.h"

#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "model/NodeFacade.h"
#include "platform/qt/PEvent.h"

namespace plx {

MapItemBodyPart::MapItemBodyPart(MapItemView* item, ItemPartCode code)
    : MapItemPart(code), item_(item) {}

bool MapItemBodyPart::MouseDown(platform::PEvent const& event) {
    auto* controller = item_ ? item_->Controller() : nullptr;
    if (!controller || !controller->Info()) return false;
    if (event.ClickCount() >= 2) {
        // Below a container's title bar a double click opens the container's own map; on a
        // title, or on a note without children, it edits the name.
        bool const container = NodeFacade(controller->Info()->GetNode()).HasChildren();
        if (container && PartCode() == ItemPartCode::kBody)
            item_->ZoomIn();
        else
            controller->BeginEditingName();
        return true;
    }
    item_->Select(event);
    return true;
}

}  // namespace plx
