#include "mapdraw/MapItemPartGridWidget.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapdraw/GridController.h"
#include "mapview/MapItemGeometry.h"

namespace plx {

MapItemPartGridWidget::MapItemPartGridWidget(MapItemView* item)
    : MapItemPart(ItemPartCode::kGridWidget, item) {}

bool MapItemPartGridWidget::MouseDown(platform::PEvent const&) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return true;
    std::unique_ptr<GridController> grid = GridController::Make();
    grid->For(info->GetNode(), View());
    GridController::KeepShown(std::move(grid));
    return true;
}

}  // namespace plx
