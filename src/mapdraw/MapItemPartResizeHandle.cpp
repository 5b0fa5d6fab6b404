/*
 * Resizes a note by writing its position and size attributes on each drag event, then rebuilding
 * its frame from them. MouseDown records the proportions and clears the undo flag, MouseDragged
 * does the edits, and MouseUp snaps and ends the gesture. The undo flag links the three: it is
 * also how MouseUp learns that a drag took place. The edge tests read only the part code, and a
 * corner answers to two of them.
 */
#include "mapdraw/MapItemPartResizeHandle.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableMove.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {

// A null note marks the end of dragging; without a map or view controller nothing is marked.
void MarkDragging(PlxMap* map, Node* note) {
    if (IMapViewController* controller = map ? map->ViewController() : nullptr) {
        controller->SetDragging(note);
    }
}

}  // namespace

std::unique_ptr<MapItemPartResizeHandle> MapItemPartResizeHandle::For(ItemPartCode code,
                                                                      MapItemView* item) {
    return std::make_unique<MapItemPartResizeHandle>(code, item);
}

MapItemPartResizeHandle::MapItemPartResizeHandle(ItemPartCode code, MapItemView* item)
    : MapItemPart(code, item) {}

bool MapItemPartResizeHandle::IsLeftEdge() const {
    ItemPartCode const c = PartCode();
    return c == ItemPartCode::kResizeTopLeft || c == ItemPartCode::kResizeBottomLeft ||
           c == ItemPartCode::kResizeLeft;
}
bool MapItemPartResizeHandle::IsTopEdge() const {
    ItemPartCode const c = PartCode();
    return c == ItemPartCode::kResizeTopLeft || c == ItemPartCode::kResizeTop ||
           c == ItemPartCode::kResizeTopRight;
}
bool MapItemPartResizeHandle::IsRightEdge() const {
    ItemPartCode const c = PartCode();
    return c == ItemPartCode::kResizeTopRight || c == ItemPartCode::kResizeRight ||
           c == ItemPartCode::kResizeBottomRight;
}
bool MapItemPartResizeHandle::IsBottomEdge() const {
    ItemPartCode const c = PartCode();
    return c == ItemPartCode::kResizeBottomRight || c == ItemPartCode::kResizeBottom ||
           c == ItemPartCode::kResizeBottomLeft;
}

bool MapItemPartResizeHandle::MouseDown(platform::PEvent const&) {
    hasPostedUndo_ = false;
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return true;
    SetTracking(*info);
    MarkDragging(MapView(), info->GetNode());
    NodeFacade const facade(info->GetNode());
    auto const w = static_cast<float>(facade.GetDouble("Width"));
    auto const h = static_cast<float>(facade.GetDouble("Height"));
    // Height over width: a note 200 wide and 100 high gives 0.5. A width that is not positive
    // gives 0, which turns the Shift rule off for this drag.
    aspect_ = w > 0 ? h / w : 0.0f;
    if (MapItemView* item = View()) item->SetNeedsDisplay();
    return true;
}

void MapItemPartResizeHandle::MouseDragged(platform::PEvent const& event) {
    // The undo step is filed through this callback before any attribute is written, so it holds
    // the size from before the drag. Without a note to edit, the event changes nothing.
    Node* note = NoteEditedByDrag(hasPostedUndo_, [this](Node* edited) {
        UndoableMove::UndoFor(NodeVector(edited), UndoManager(), platform::Localized("Resize"));
    });
    if (!note) return;
    LayoutInfo* info = Info();
    MapItemView* item = View();
    PlxMap* map = MapView();
    PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
    SPoint const p =
        geometry ? geometry->MapPointForWindow(ToSPoint(event.LocationInWindow())) : SPoint();
    // Read before Xpos and Ypos are written, so that the distance is measured from the note's old
    // corner.
    SPoint const q = info->GetPosition();
    SPoint const d(p.x - q.x, p.y - q.y);
    bool const shift = platform::Has(event.Modifiers(), platform::ModifierFlags::Shift);
    // Must come before the first change to the note, as DidResize must come after the last one and
    // the new frame.
    info->WillResize();
    NodeFacade facade(note);
    // Moving the left edge changes position and width together, so the right edge stays put: with
    // the corner at 100, width 50 and the pointer at 90, d.x is -10, Xpos becomes 90 and the width
    // 60, still ending at 150. The top edge works likewise.
    if (IsLeftEdge()) {
        facade.SetDouble("Xpos", p.x);
        facade.SetDouble("Width", facade.GetDouble("Width") - d.x);
    }
    if (IsTopEdge()) {
        facade.SetDouble("Ypos", p.y);
        facade.SetDouble("Height", facade.GetDouble("Height") - d.y);
    }
    // The corner stays, so the pointer's distance from it is the new width: corner 100 and pointer
    // 170 give 70.
    if (IsRightEdge()) facade.SetDouble("Width", d.x);
    if (IsBottomEdge()) facade.SetDouble("Height", d.y);
    auto const scale = static_cast<float>(info->Scale());
    // The limit is in screen points but the attributes are in map units: at scale 0.5 the minimum
    // is 48, at scale 2 it is 12. The zero test avoids a division by zero.
    double minimum = scale != 0 ? kMinimumPoints / scale : 0.0;
    // The tests below still run with 0, so an adornment's side cannot go negative.
    if (facade.IsAdornment()) minimum = 0;
    if (facade.GetDouble("Width") < minimum) facade.SetDouble("Width", minimum);
    if (facade.GetDouble("Height") < minimum) facade.SetDouble("Height", minimum);
    // Proportions come after the minimum: a flat note may end lower than it.
    if (shift && aspect_ != 0) facade.SetDouble("Height", facade.GetDouble("Width") * aspect_);
    if (map) {
        SRect frame = map->CalculateSize(info);
        // The computed frame is shifted by the geometry's offset before the record and the item
        // view both take it, so the two agree.
        if (geometry) frame.Offset(geometry->Offset());
        info->SetFrame(frame);
        item->SetItemFrame(frame);
        info->ResetTitleCache();
        item->UpdateValues();
    }
    info->DidResize();
    if (map) map->Resized(info);
}

void MapItemPartResizeHandle::MouseUp(platform::PEvent const&) {
    // Copied before the flag is cleared, because the snap below depends on it.
    bool const resized = hasPostedUndo_;
    hasPostedUndo_ = false;
    LayoutInfo* info = Info();
    if (info) info->SetTracking(0);
    MarkDragging(MapView(), nullptr);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
    // A release after no drag changes nothing at all: a snap then would be a change without an
    // undo step. The guides snap the dragged edges, left, right, top and bottom in that order.
    if (resized && info && info->IsValid()) {
        PlxMap* map = MapView();
        if (PlxMapGuides* guides = map ? &map->Guides() : nullptr) {
            if (IsLeftEdge()) guides->SnapLeft(info);
            if (IsRightEdge()) guides->SnapRight(info);
            if (IsTopEdge()) guides->SnapTop(info);
            if (IsBottomEdge()) guides->SnapBottom(info);
            guides->ResetGuides();
        }
        // Called after the snaps, so that the map hears of the final size.
        if (map) map->Resized(info);
    }
}

}  // namespace plx
