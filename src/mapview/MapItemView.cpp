#include "mapview/MapItemView.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxMap.h"

namespace plx {

MapItemView::MapItemView(QWidget* parent)
    : platform::PView(QRectF(), parent), geometry_(std::make_unique<MapItemGeometry>(this)) {}

MapItemView::~MapItemView() = default;

PlxMap* MapItemView::MapView() const { return dynamic_cast<PlxMap*>(parentWidget()); }

DrawingPolicy* MapItemView::GetDrawingPolicy() const {
    PlxMap* map = MapView();
    return map ? map->GetDrawingPolicy() : nullptr;
}

double MapItemView::Margin() const {
    if (!info_ || !info_->IsValid()) return kDefaultMargin;
    PlxMap* map = MapView();
    return map ? map->Margin() : kDefaultMargin;
}

SRect MapItemView::ItemBounds() const { return ToSRect(Bounds()); }
SRect MapItemView::ItemFrame() const { return ToSRect(Frame()); }

SRect MapItemView::BodyRect() const { return geometry_ ? geometry_->BodyRect() : SRect(); }
SRect MapItemView::TitleBarRect() const { return geometry_ ? geometry_->TitleBarRect() : SRect(); }

void MapItemView::ResetCursorRects() {
    if (geometry_) geometry_->ResetCursorRects();
}

}  // namespace plx
