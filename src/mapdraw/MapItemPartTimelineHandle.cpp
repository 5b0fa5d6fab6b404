/*
 * Drags one end of a note's time span, leaving the date arithmetic to the map. MouseDown stores
 * how far the press fell from the handle's middle, and each drag passes that offset with the
 * pointer to the map's start or end tracking. The first drag files the undo step, so a click alone
 * files none. MouseUp clears the tracking and the dragged note but changes no date.
 */
#include "mapdraw/MapItemPartTimelineHandle.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableMove.h"
#include "editing/UndoableTimeline.h"
#include "mapview/IMapViewController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {
void MarkHandleDragging(PlxMap* map, Node* note) {
    if (IMapViewController* controller = map ? map->ViewController() : nullptr) {
        controller->SetDragging(note);
    }
}
}  // namespace

std::unique_ptr<MapItemPartTimelineHandle> MapItemPartTimelineHandle::For(ItemPartCode code,
                                                                          MapItemView* item) {
    return std::make_unique<MapItemPartTimelineHandle>(code, item);
}

MapItemPartTimelineHandle::MapItemPartTimelineHandle(ItemPartCode code, MapItemView* item)
    : MapItemPart(code, item) {}

bool MapItemPartTimelineHandle::IsLeftEdge() const {
    return PartCode() == ItemPartCode::kTimelineStart;
}

bool MapItemPartTimelineHandle::IsRightEdge() const {
    return PartCode() == ItemPartCode::kTimelineEnd;
}

double MapItemPartTimelineHandle::LayoutMargin() const {
    PlxMap* map = MapView();
    return map ? map->LayoutMargin() : 0.0;
}

bool MapItemPartTimelineHandle::MouseDown(platform::PEvent const& event) {
    hasPostedUndo_ = false;
    LayoutInfo* info = Info();
    MapItemView* item = View();
    if (!info || !info->IsValid() || !item) return true;
    SetTracking(*info);
    MarkHandleDragging(MapView(), info->GetNode());
    item->SetNeedsDisplay();
    // Only x is used: how far right of the handle's middle the press fell.
    SPoint const p = ToSPoint(item->ConvertFromWindow(event.LocationInWindow()));
    // Each handle's middle lies half a layout margin in from its end of the item. With a margin of
    // 20 and a right bound of 200, the middles are at 10 and 190, so a press at 193 on the end
    // handle gives an offset of 3.
    double const half = LayoutMargin() / 2;
    double const right = item->Bounds().right();
    SetOffset(SPoint(IsLeftEdge() ? p.x - half : p.x - (right - half), 0));
    return true;
}

void MapItemPartTimelineHandle::MouseDragged(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return;
    Node* note = info->GetNode();
    PlxMap* map = MapView();
    // Filed once per gesture and before the map changes the note, so that one undo returns to the
    // state before the drag.
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        // On a timeline the step covers the two attributes that hold the start and end; on another
        // map it is a plain resize step.
        if (map && map->IsTimeline()) {
            UndoableTimeline::UndoFor(NodeVector(note), UndoManager(), TimelineStartAttribute(),
                                      TimelineEndAttribute(),
                                      platform::Localized("Adjust Timeline"));
        } else {
            UndoableMove::UndoFor(NodeVector(note), UndoManager(), platform::Localized("Resize"));
        }
    }
    PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
    SPoint const p = geometry ? geometry->LocalPointFor(event) : SPoint();
    if (map) {
        // Any code other than the start handle's is treated as the end.
        if (IsLeftEdge()) {
            map->TrackStartDate(info, p, Offset());
        } else {
            map->TrackEndDate(info, p, Offset());
        }
    }
    NodeFacade(note).Changed(kChangedShape);
}

void MapItemPartTimelineHandle::MouseUp(platform::PEvent const&) {
    // The flag is reset here and at the press, so the next gesture files its own step.
    hasPostedUndo_ = false;
    if (LayoutInfo* info = Info()) info->SetTracking(0);
    MarkHandleDragging(MapView(), nullptr);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

}  // namespace plx
