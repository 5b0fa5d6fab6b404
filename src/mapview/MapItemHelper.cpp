#include "mapview/MapItemHelper.h"

#include "drawing/layout/DrawingPolicy.h"
#include "mapview/MapItemView.h"

namespace plx {

MapItemHelper::MapItemHelper(MapItemView* item) { SetItem(item); }

MapItemView* MapItemHelper::Item() const { return static_cast<MapItemView*>(item_.Get()); }

void MapItemHelper::SetItem(MapItemView* item) {
    item_ = item ? item->WeakRef() : platform::Responder::Weak();
}

MapItemGeometry* MapItemHelper::Geometry() const {
    MapItemView* item = Item();
    return item ? item->Geometry() : nullptr;
}

LayoutInfo* MapItemHelper::Info() const {
    MapItemView* item = Item();
    return item ? item->Info() : nullptr;
}

PlxMap* MapItemHelper::MapView() const {
    MapItemView* item = Item();
    return item ? item->MapView() : nullptr;
}

DrawingPolicy* MapItemHelper::GetDrawingPolicy() const {
    MapItemView* item = Item();
    return item ? item->GetDrawingPolicy() : nullptr;
}

double MapItemHelper::Margin() const {
    MapItemView* item = Item();
    return item ? item->Margin() : MapItemView::kDefaultMargin;
}

SRect MapItemHelper::Bounds() const {
    MapItemView* item = Item();
    return item ? item->ItemBounds() : SRect();
}

SRect MapItemHelper::Frame() const {
    MapItemView* item = Item();
    return item ? item->ItemFrame() : SRect();
}

SRect MapItemHelper::TitleDrawingRect(SRect const& rect) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy ? policy->TitleDrawingRect(Info(), rect) : SRect();
}

SRect MapItemHelper::TitleBarRect(SRect const& rect) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy ? policy->TitleBarRect(Info(), rect) : SRect();
}

}  // namespace plx
