// The mouse on the map's background, the scroll wheel, the cursor and the marquee's answers.

#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewLinkWidgetTracker.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/MapEvent.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/WithMap.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoRegistrations.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {

using platform::ModifierFlags;

// A background press and release closer than this (window points) is a click, not a drag.
constexpr double kClickDistance = 5.0;
// The wheel counts as scrolling until this long after its last event.
constexpr platform::Clock::Interval kWheelQuiet{0.15};

// The event's point on the map, in map units; (0, 0) without geometry.
SPoint MapPoint(PlxMap* map, platform::PEvent const& event) {
    PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
    return geometry ? geometry->MapPointForWindow(WindowPoint(event)) : SPoint();
}

// Links this slow to draw make the view draw nothing while it is scrolled by hand.
bool SlowLinks(PlxMap const& map) {
    return map.LinkAnimator().LinkDrawingTime() > PlxMap::kLinkTimeLimit;
}

SPoint LocalPoint(PlxMap* map, platform::PEvent const& event) {
    PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
    return geometry ? geometry->LocalPointFor(event) : SPoint();
}

}  // namespace

void PlxMapViewController::MouseDown(platform::PEvent const& event) {
    platform::AssertMainThread();
    if (ignoreClicks_) return;
    PlxMap* map = MapView();
    SPoint const mapPoint = MapPoint(map, event);
    SPoint const viewPoint = LocalPoint(map, event);
    menuPos_ = mapPoint;
    if (LinkInfo* link =
            map ? map->LinkAnimator().LinkAt(map->Geometry().LocalPointFor(event)) : nullptr) {
        TrackLinkWidgets(link);
        if (LinkWidgetTracker().IsTracking()) return;
    }
    dragPolicy_->StartDrag(event);
    Responder::MouseDown(event);
    if (!(map = MapView())) return;
    platform::Responder::MakeFirstResponder(map->window(), map);
    coordinator_->HideHoverExpression();

    if (map->IsTreemap()) {
        // Every note of the treemap is drawn by the view itself: clicks select, never clear.
        LayoutInfo* info = map->ItemAt(viewPoint);
        if (!info || !info->IsValid()) return;
        if (Held(event, ModifierFlags::Shift))
            map->Selector().RangeSelect(info);
        else if (Held(event, ModifierFlags::Command))
            info->Select(true);
        else
            info->Select();
        if (event.ClickCount() == 2) map->SetParent(info->GetNode());
        return;
    }
    if (event.ClickCount() == 2) {
        menuPos_ = mapPoint;
        doubleClickPoint_ = viewPoint;
        Dispatch("createNote:", nullptr);
        doubleClickPoint_.reset();
        return;
    }
    if (Held(event, ModifierFlags::Option)) {
        marquee_->SetView(map);
        marquee_->StartAt(event);
    } else {
        SetDragScrolling(true);
    }
    map->InvalidateCursorRects();
}

void PlxMapViewController::MouseDragged(platform::PEvent const& event) {
    if (linkWidgetTracker_ && linkWidgetTracker_->IsTracking()) {
        linkWidgetTracker_->MouseDragged(event);
        return;
    }
    marquee_->MouseDragged(event);
    if (marquee_->Active()) return;
    WithMap(MapView(),
            [this, &event](PlxMap& map) { map.ScrollPoint(dragPolicy_->Drag(event, &map)); });
}

void PlxMapViewController::MouseUp(platform::PEvent const& event) {
    if (linkWidgetTracker_ && linkWidgetTracker_->IsTracking()) {
        linkWidgetTracker_->MouseUp(event);
        return;
    }
    marquee_->MouseUp(event, this);
    PlxMap* map = MapView();
    menuPos_ = MapPoint(map, event);
    double const distance = dragPolicy_->DragDistance(event);
    bool const kept = Held(event, ModifierFlags::Shift) || Held(event, ModifierFlags::Command);
    if (map && !kept && distance < kClickDistance && DragScrolling()) {
        // A click on the background, not a drag: nothing stays selected.
        map->Selector().ClearSelectionUndoably(UndoManager());
    }
    platform::AnimationContext::Current().SetDuration(0);
    // A drag that scrolled shows what came into sight; a still press shows what it showed, unless
    // the view gave up drawing while it lasted.
    if (map && DragScrolling() && (distance > 0 || SlowLinks(*map))) map->Redraw();
    SetDragScrolling(false);
    if (map) map->InvalidateCursorRects();
}

void PlxMapViewController::ScrollWheel(platform::PEvent const& event) {
    if (!scrollTimer_.IsArmed()) SetDragScrolling(true);
    // Starting an armed timer moves its firing on.
    scrollTimer_.Start(kWheelQuiet, [this] { ScrollTimer(); });
    Responder::ScrollWheel(event);
    coordinator_->HideHoverExpression();
}

void PlxMapViewController::ScrollTimer() {
    scrollTimer_.Invalidate();
    SetDragScrolling(false);
    WithMap(MapView(), [](PlxMap& map) { map.Redraw(); });
}

void PlxMapViewController::FlagsChanged(platform::PEvent const& event) {
    cursor_->FlagsChanged(event, MapView());
    Responder::FlagsChanged(event);
}

std::optional<QCursor> PlxMapViewController::ChosenCursor() const {
    return cursor_->ChosenCursor(DragScrolling() ? HandDragging::kYes : HandDragging::kNo);
}

void PlxMapViewController::DrawMarquee(DC* dc) { marquee_->Draw(dc); }

void PlxMapViewController::SetDragging(Node* note) {
    if (note == dragging_) return;
    PlxMap* map = MapView();
    HypertextFacade(GetHypertext())
        .IsDragging(note && map ? map->Selector().SelectedNotes() : NodeVector());
    // Links too slow to draw are left out while a note is dragged, and come back after.
    bool const linksHidden = map && !map->CanDrawLinks();
    bool const pressed = note && !dragging_;
    dragging_ = note;
    if (!map) return;
    if (pressed) {
        laidOutWhileDragging_ = false;
        // The guides' index of the notes, let go of by the last pass, is built at the press
        // rather than at the first move.
        if (map->UsingGuides()) map->QuadTree();
        // The press itself changes no note's look (the selection repaints its own notes).
        if (!map->CanDrawLinks()) map->SetNeedsDisplay();
        return;
    }
    // Moves, and layout passes during the press, held back the other notes' values, their order
    // and the links: the whole view catches up. A still click held nothing back.
    bool const owed = note || map->DragSuspendsAgents() || laidOutWhileDragging_ || linksHidden;
    laidOutWhileDragging_ = false;
    if (owed) map->Redraw();
}

// --- The marquee's answers. ---

NodeVector PlxMapViewController::NotesThatOverlap(SRect const& rect) {
    return WithMap(MapView(), NodeVector(), [&rect](PlxMap& map) {
        return map.GetLayout()->Collect([&](LayoutInfo* info) {
            return info && info->IsValid() && !info->Inside() && !info->IsHidden() &&
                   info->BodyFrame().Overlaps(rect);
        });
    });
}

NodeVector PlxMapViewController::AdornmentsInside(SRect const& rect) {
    return WithMap(MapView(), NodeVector(), [&rect](PlxMap& map) {
        return map.GetLayout()->Collect([&](LayoutInfo* info) {
            return info && info->IsValid() && !info->Inside() && info->IsAdornment() &&
                   rect.Contains(info->BodyFrame());
        });
    });
}

void PlxMapViewController::SelectNotes(NodeVector const& notes, platform::ModifierFlags modifiers) {
    WithMap(MapView(), [&](PlxMap& map) {
        NodeVector const before = map.Selector().SelectedNotes();
        NodeVector selecting = notes;
        if (platform::Has(modifiers, ModifierFlags::Shift)) selecting.Append(before);
        // Files nothing when the set stays the same. The band repainted itself as it went.
        map.Selector().SetSelectionUndoably(selecting, UndoManager());
    });
}

}  // namespace plx
