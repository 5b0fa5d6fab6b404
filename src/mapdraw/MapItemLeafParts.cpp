/*
 * Turns presses, drags and releases on the leaf widgets into attribute changes on the note. A
 * press marks the record as tracking and a release clears the mark, each asking for a redraw. The
 * leaf and leaf-shape parts write on every drag they accept, and post their undo step before the
 * first write so that it holds the values from before the drag. The direction part only moves the
 * mark while dragged and changes the note on release.
 */
#include "mapdraw/MapItemLeafParts.h"

#include <algorithm>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableAttributeBundle.h"
#include "mapview/MapItemGeometry.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {

// Rounded to single precision, then held to [low, high].
double Clamped(double value, double low, double high) {
    // Clamping comes last, so the ends are exact: 1.2 gives 1. Values between carry the
    // single-precision rounding, 0.1 becoming about 0.10000000149.
    return std::clamp(static_cast<double>(static_cast<float>(value)), low, high);
}

}  // namespace

bool MapItemLeafPart::MouseDown(platform::PEvent const&) {
    if (LayoutInfo* info = Info()) SetTracking(*info);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
    return true;
}

void MapItemLeafPart::MouseUp(platform::PEvent const&) {
    if (LayoutInfo* info = Info()) info->SetTracking(0);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

// Without a view the answer is a default point.
SPoint MapItemLeafPart::Pointer(platform::PEvent const& event) const {
    MapItemView* item = View();
    return item ? ToSPoint(item->ConvertFromWindow(event.LocationInWindow())) : SPoint();
}

double MapItemLeafPart::Inset() const { return Margin() / 2; }

// Zero without a view, which the leaf widget's drag treats as a body with no height.
double MapItemLeafPart::BodyHeight() const {
    MapItemView* item = View();
    return item ? item->BodyRect().Height() : 0.0;
}

MapItemPartLeafWidget::MapItemPartLeafWidget(MapItemView* item)
    : MapItemLeafPart(ItemPartCode::kLeafWidget, item) {}

void MapItemPartLeafWidget::MouseDragged(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return;
    double const height = BodyHeight();
    // A body with no height has no bend to point at.
    if (height <= 0) return;
    // Posted at the first drag that gets this far, not at the press, so a plain click leaves no
    // undo step. The flag is not cleared again in this class: one part object posts one step at
    // most.
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        // The step keeps the attribute itself: a snapshot taken under its former name would
        // not read the value through it, and undo would lose the bend.
        UndoableAttribute::UndoFor(NodeVector(info->GetNode()), UndoManager(), "Bend",
                                   platform::Localized("Reshape"));
    }
    // Maps the body's top to -1, its middle to 0 and its bottom to 1. With an inset of 10 and a
    // height of 100, a pointer at y 85 gives 2 * 75 / 100 - 1 = 0.5; pointers beyond the body are
    // held at the ends.
    double const bend = Clamped(2 * (Pointer(event).y - Inset()) / height - 1, -1, 1);
    NodeFacade(info->GetNode()).SetDouble(attribute_, bend);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

MapItemPartLeafShapeWidget::MapItemPartLeafShapeWidget(MapItemView* item)
    : MapItemLeafPart(ItemPartCode::kLeafShapeWidget, item) {}

void MapItemPartLeafShapeWidget::MouseDragged(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableLeafShape::UndoFor(NodeVector(info->GetNode()), UndoManager(),
                                   platform::Localized("Reshape"));
    }
    SPoint const p = Pointer(event);
    double const m = Inset();
    // Measured from the square's top left corner. With an inset of 5 and a body 40 high, that
    // corner is at (15, 45), so a pointer at (20, 60) gives a Base of 5 / 20 = 0.25 and a Tip of
    // 15 / 20 = 0.75.
    double const dx = p.x - (m + kLeftOffset);
    double const dy = p.y - (m + BodyHeight());
    NodeFacade facade(info->GetNode());
    facade.SetDouble("Base", Clamped(dx / kSpan, 0, 1));
    facade.SetDouble("Tip", Clamped(dy / kSpan, 0, 1));
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

MapItemPartLeafDirectionWidget::MapItemPartLeafDirectionWidget(MapItemView* item)
    : MapItemLeafPart(ItemPartCode::kLeafDirectionWidget, item) {}

SRect MapItemPartLeafDirectionWidget::ActiveRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry ? geometry->LeafDirectionWidgetRect() : SRect();
}

void MapItemPartLeafDirectionWidget::MouseDragged(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (!info) return;
    bool const inside = ActiveRect().HitBy(Pointer(event));
    bool const pressed = info->Tracking() != 0;
    // Only crossing the widget's edge changes the mark, so moves that stay on one side cost no
    // redraw.
    if (inside == pressed) return;
    SetTracking(*info, inside);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
}

// A release off the widget leaves the direction as it was. The undo step comes before the toggle
// so that it keeps the old value, and the shared release runs in both cases to clear the tracking
// mark.
void MapItemPartLeafDirectionWidget::MouseUp(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (info && info->IsValid() && ActiveRect().HitBy(Pointer(event))) {
        UndoableAttribute::UndoFor(NodeVector(info->GetNode()), UndoManager(), attribute_,
                                   platform::Localized("Change Direction"));
        info->ToggleBoolean(attribute_);
    }
    MapItemLeafPart::MouseUp(event);
}

}  // namespace plx
