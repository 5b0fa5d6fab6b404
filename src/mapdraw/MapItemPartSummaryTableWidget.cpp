/*
 * Works as a push button whose pressed look is kept in the record's tracking value: the widget's
 * code while the pointer is inside, 0 otherwise. MouseDown sets it, MouseDragged switches it, and
 * MouseUp clears it before deciding whether to open the editor.
 */
#include "mapdraw/MapItemPartSummaryTableWidget.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {
constexpr int kSummaryWidgetCode = Code(ItemPartCode::kSummaryTableWidget);
}

MapItemPartSummaryTableWidget::MapItemPartSummaryTableWidget(MapItemView* item)
    : MapItemPart(ItemPartCode::kSummaryTableWidget, item) {}

SRect MapItemPartSummaryTableWidget::ActiveRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry ? geometry->SummaryTableWidgetRect() : SRect();
}

bool MapItemPartSummaryTableWidget::Inside(platform::PEvent const& event) const {
    MapItemView* item = View();
    return item && ActiveRect().HitBy(ToSPoint(item->ConvertFromWindow(event.LocationInWindow())));
}

void MapItemPartSummaryTableWidget::Redraw() const {
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

bool MapItemPartSummaryTableWidget::MouseDown(platform::PEvent const&) {
    if (LayoutInfo* info = Info()) info->SetTracking(kSummaryWidgetCode);
    Redraw();
    return true;
}

void MapItemPartSummaryTableWidget::MouseDragged(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (!info) return;
    bool const inside = Inside(event);
    // Redraws only on a crossing of the border: with the pointer outside and tracking already 0,
    // both sides are false and nothing changes.
    if (inside == (info->Tracking() == kSummaryWidgetCode)) return;
    info->SetTracking(inside ? kSummaryWidgetCode : 0);
    Redraw();
}

void MapItemPartSummaryTableWidget::MouseUp(platform::PEvent const& event) {
    if (LayoutInfo* info = Info()) info->SetTracking(0);
    Redraw();
    PlxMap* map = MapView();
    // The release point is tested afresh, since the tracking value was cleared above and can no
    // longer tell. The pressed look is thus gone before the editor opens.
    if (map && Inside(event)) map->Commands().EditSummaryTable();
}

}  // namespace plx
