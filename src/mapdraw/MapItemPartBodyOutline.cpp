// The body part's drags in the outline, the chart and the timeline.

#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableMove.h"
#include "editing/UndoableTimeline.h"
#include "mapdraw/MapItemPartBody.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "platform/core/Localized.h"

namespace plx {

namespace {

// The event's window location in the map view's coordinates.
SPoint InMapView(PlxMap* map, platform::PEvent const& event) {
    return ToSPoint(map->ConvertFromWindow(event.LocationInWindow()));
}

}  // namespace

PlxPartCode MapItemPartBody::PartFor(SPoint const& point, LayoutInfo* target) {
    if (!target || !target->IsValid()) return Code(ItemPartCode::kNothing);
    // The father is tested before the indent, so a row whose father takes no children offers no
    // drop at all, not even into the row itself.
    if (!NodeFacade(target->Father()).CanReceiveChildren()) return Code(ItemPartCode::kNothing);
    SRect const frame = target->Frame();
    // The centre line belongs to the lower half.
    PlxPartCode code = frame.Center().y > point.y ? Code(ItemPartCode::kDropBefore)
                                                  : Code(ItemPartCode::kDropAfter);
    // This overrides either half. With a frame left of 10 and a title left of 6 the threshold is
    // 10 + 6 + 32 = 48: x = 48 still drops before or after, x = 49 drops into.
    if (target->CanReceiveChildren() &&
        point.x > frame.Left() + target->TitleRect().Left() + kIntoIndent) {
        code = Code(ItemPartCode::kDropInto);
    }
    return code;
}

// Each step moves the row's view and leaves the drop choice in two places, the highlighted record
// and the part marked on it. MouseUpOutline reads both, so they must change together.
void MapItemPartBody::MouseDraggedOutline(platform::PEvent const& event) {
    MapItemView* item = View();
    PlxMap* map = MapView();
    if (!item || !map) return;
    SPoint const l = ToSPoint(item->ConvertFromWindow(event.LocationInWindow()));
    SPoint const p = InMapView(map, event);
    NodeVector const selected = map->Selector().SelectedNotes();
    // Recorded on the first step only, before the release moves anything. MouseUp also reads this
    // flag to tell a drag from a still click.
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableMove::UndoFor(selected, UndoManager(), platform::Localized("Move"));
    }
    // The row follows the pointer, a point smaller than it was at the press.
    QRectF frame = item->Frame().translated(l.x - Offset().x, l.y - Offset().y);
    // MouseDown resets the flag; without it the row would lose a point on every drag event.
    if (!rowShrunk_) {
        rowShrunk_ = true;
        frame.setWidth(frame.width() - 1);
        frame.setHeight(frame.height() - 1);
    }
    // Rounds outwards to whole points: a left of 10.4 and a right of 50.2 become 10 and 51.
    QRectF const integral(QPointF(std::floor(frame.left()), std::floor(frame.top())),
                          QPointF(std::ceil(frame.right()), std::ceil(frame.bottom())));
    item->SetFrame(integral);

    PlxMapGeometry* geometry = &map->Geometry();
    Node* under = geometry ? geometry->NodeAtScreen(p, selected) : nullptr;
    LayoutInfo* target = under ? map->InfoFor(under) : nullptr;
    if (target && !target->IsValid()) target = nullptr;
    PlxPartCode const code = PartFor(p, target);
    // With no target both code and current are kNothing, so the test below then depends on whether
    // a row is still held from an earlier step.
    PlxPartCode const current = target ? target->HighlightedPart() : Code(ItemPartCode::kNothing);
    LayoutInfo* held = HighlightedNode();
    // The same place over the same row: nothing to redraw.
    if (code == current && target == held) return;
    // The old mark is cleared before the new one is set. When the pointer only crosses to another
    // part of the same row, the reverse order would wipe the new mark.
    if (held) {
        held->SetHighlightedPart(Code(ItemPartCode::kNothing));
        held->NeedsDisplay();
    }
    SetHighlightedNode(target);
    if (target) {
        target->SetHighlightedPart(code);
        target->NeedsDisplay();
    }
}

// The destination comes from the last drag step, not from this event, so a release with no
// highlighted row moves nothing.
void MapItemPartBody::MouseUpOutline(platform::PEvent const&) {
    LayoutInfo* target = HighlightedNode();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!target || !map) return;
    target->NeedsDisplay();
    if (target->IsValid() && info && info->IsValid()) {
        NodeVector const notes = map->Selector().SelectedNotes();
        NodePosition position(info->GetNode());
        Node* row = target->GetNode();
        NodeFacade const facade(row);
        switch (target->HighlightedPart()) {
            case Code(ItemPartCode::kDropBefore):
                // The second argument of MoveTo is the brother to follow. Dropping before B in the
                // order A, B therefore means following A.
                if (Node* elder = facade.ElderBrother()) {
                    position.MoveTo(NodeFacade(elder).Father(), elder, NodePosition::Drop::kMove,
                                    notes);
                } else {
                    // A target without an elder brother is the first child, and a null elder puts
                    // the notes in front of it.
                    position.MoveTo(facade.Father(), nullptr, NodePosition::Drop::kMove, notes);
                }
                break;
            case Code(ItemPartCode::kDropAfter):
                position.MoveTo(facade.Father(), row, NodePosition::Drop::kMove, notes);
                break;
            case Code(ItemPartCode::kDropInto):
                // The mark dates from the last drag step, so the row is asked again before it
                // takes the notes.
                if (target->CanReceiveChildren()) {
                    target->SetExpanded(true);
                    position.MoveTo(row, nullptr, NodePosition::Drop::kMove, notes);
                    map->ItemHasMoved();
                    if (MapItemView* item = View()) item->SetNeedsDisplay();
                }
                break;
            default:
                break;
        }
    }
    // Reached for an invalid record or a kNothing mark too, so no highlight is carried into the
    // next gesture.
    SetHighlightedNode(nullptr);
    target->SetHighlightedPart(Code(ItemPartCode::kNothing));
    map->ItemHasMoved();
}

void MapItemPartBody::MouseDraggedTimeline(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!info || !info->IsValid() || !map) return;
    // The undo covers the notes gathered at the press, not the current selection, and is recorded
    // before TrackDrag runs.
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableTimeline::UndoFor(AlsoDragging(), UndoManager(), TimelineStartAttribute(),
                                  TimelineEndAttribute(), platform::Localized("Timeline change"));
    }
    // Set again on each step; MouseUp puts it back to 0.
    info->SetTracking(Code(ItemPartCode::kBody));
    bool const shift = platform::Has(event.Modifiers(), platform::ModifierFlags::Shift);
    // Shift is passed on as it is held now, and the pointer is not confined by ShiftClickHelper
    // here.
    map->TrackDrag(info, InMapView(map, event), Offset(), shift);
    NodeFacade(info->GetNode()).Changed(kChangedShape);
}

}  // namespace plx
