/*
 * Starts a link tracker at the widget on a press and forwards the rest of the gesture to it.
 * MouseDown computes the start point, replaces the tracker and sets its source note; MouseDragged
 * and MouseUp only pass their events on. The part keeps no other state of the drag.
 */
#include "mapdraw/MapItemPartLinkWidget.h"

#include <utility>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/IMapViewController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"

namespace plx {

MapItemPartLinkWidget::MapItemPartLinkWidget(MapItemView* item, PlxLinkTracker::Maker trackers)
    : MapItemPart(ItemPartCode::kLinkWidget, item), trackers_(std::move(trackers)) {}

ILinkTracking* MapItemPartLinkWidget::TrackingOf(PlxMap* map) {
    IMapViewController* controller = map ? map->ViewController() : nullptr;
    IMapCoordinator* coordinator = controller ? controller->Coordinator() : nullptr;
    return coordinator ? coordinator->LinkTracking() : nullptr;
}

bool MapItemPartLinkWidget::MouseDown(platform::PEvent const&) {
    MapItemView* item = View();
    PlxMap* map = MapView();
    // The middle of the widget's bottom edge; the item view's origin without a geometry.
    MapItemGeometry* geometry = Geometry();
    SPoint start = (geometry ? geometry->LinkWidgetRect() : SRect()).MidBottom();
    // The rectangle is in the item view's coordinates, so the start is converted for the map;
    // without both views it stays unconverted.
    if (item && map) start = ToSPoint(map->ConvertPoint(ToQPointF(start), item));
    linkTracker_ = PlxLinkTracker::Begin(start, item, TrackingOf(map), trackers_);
    // Last, so the pressed note is the source even when another one is selected.
    LayoutInfo* info = Info();
    linkTracker_->SetSourceNode(info ? info->GetNode() : nullptr);
    return true;
}

void MapItemPartLinkWidget::MouseDragged(platform::PEvent const& event) {
    if (linkTracker_) linkTracker_->MouseDragged(event);
}

void MapItemPartLinkWidget::MouseUp(platform::PEvent const& event) {
    // The owning pointer itself is passed, so that the release can end the tracker's life.
    PlxLinkTracker::Release(linkTracker_, event);
}

}  // namespace plx
