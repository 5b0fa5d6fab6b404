/*
 * Passes a press to the grid popover callback of the map's services, and takes the press even when
 * the record is invalid, the view or map is absent, or no callback is set.
 */
#include "mapdraw/MapItemPartGridWidget.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"

namespace plx {

MapItemPartGridWidget::MapItemPartGridWidget(MapItemView* item)
    : MapItemPart(ItemPartCode::kGridWidget, item) {}

bool MapItemPartGridWidget::MouseDown(platform::PEvent const&) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return true;
    PlxMap* map = View() ? View()->MapView() : nullptr;
    if (map && map->Services().gridPopover) map->Services().gridPopover(info->GetNode(), View());
    return true;
}

}  // namespace plx
