#include "mapview/PlxMapHelper.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapview/PlxMap.h"

namespace plx {

PlxMapHelper::PlxMapHelper(PlxMap* map) { SetMapView(map); }

PlxMap* PlxMapHelper::MapView() const { return map_.Get(); }

void PlxMapHelper::SetMapView(PlxMap* map) { map_ = map; }

Node* PlxMapHelper::Parent() const {
    PlxMap* map = MapView();
    return map ? map->Parent() : nullptr;
}

Hypertext* PlxMapHelper::GetHypertext() const {
    PlxMap* map = MapView();
    return map ? map->GetHypertext() : nullptr;
}

LayoutInfo* PlxMapHelper::InfoFor(Node const* note) {
    PlxMap* map = MapView();
    return map ? map->InfoFor(note) : LayoutInfo::NullObject();
}

LayoutMap* PlxMapHelper::GetLayout() {
    PlxMap* map = MapView();
    return map ? map->GetLayout() : nullptr;
}

IMapViewController* PlxMapHelper::ViewController() const {
    PlxMap* map = MapView();
    return map ? map->ViewController() : nullptr;
}

IViewState* PlxMapHelper::ViewState() const {
    PlxMap* map = MapView();
    return map ? map->ViewState() : nullptr;
}

DrawingPolicy* PlxMapHelper::GetDrawingPolicy() const {
    PlxMap* map = MapView();
    return map ? map->GetDrawingPolicy() : nullptr;
}

LayoutPolicy* PlxMapHelper::GetLayoutPolicy() const {
    PlxMap* map = MapView();
    return map ? map->GetLayoutPolicy() : nullptr;
}

bool PlxMapHelper::IsOutline() const {
    PlxMap* map = MapView();
    return map && map->IsOutline();
}

double PlxMapHelper::MapScale() const {
    PlxMap* map = MapView();
    return map ? map->MapScale() : 0.0;
}

void PlxMapHelper::SetScale(double scale) {
    if (PlxMap* map = MapView()) map->SetMapScale(scale);
}

bool PlxMapHelper::DocumentHasBeenClosed() const {
    PlxMap* map = MapView();
    return !map || map->DocumentHasBeenClosed();
}

void PlxMapHelper::UpdateTextAndLayoutImmediately() {
    if (PlxMap* map = MapView()) map->UpdateTextAndLayoutImmediately();
}

void PlxMapHelper::ViewStateHasChanged() {
    if (PlxMap* map = MapView()) map->ViewStateHasChanged();
}

void PlxMapHelper::DoLayoutAndRedraw() {
    if (PlxMap* map = MapView()) map->DoLayoutAndRedraw();
}

void PlxMapHelper::RedrawItems() {
    if (PlxMap* map = MapView()) map->RedrawItems();
}

}  // namespace plx
