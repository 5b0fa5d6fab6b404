#include "mapdraw/MapItemPartBody.h"

#include <cmath>

#include "drawing/SRect.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/IMapViewController.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "platform/qt/Responder.h"
#include "widgets/PlxTextField.h"

namespace plx {

namespace {

bool Held(platform::PEvent const& event, platform::ModifierFlags flag) {
    return platform::Has(event.Modifiers(), flag);
}

SPoint WindowPoint(platform::PEvent const& event) {
    QPointF const at = event.LocationInWindow();
    return {at.x(), at.y()};
}

bool FieldHit(PlxTextField const* field, SPoint const& point) {
    return field && !field->isHidden() && ToSRect(field->Frame()).HitBy(point);
}

// The title's field, or where the title is drawn while the field has not been placed.
bool TitleHit(MapItemView const& item, SPoint const& point) {
    PlxTextField const* name = item.NameField();
    if (!name || name->isHidden()) return false;
    SRect const frame = ToSRect(name->Frame());
    if (frame.Width() > 0.0 && frame.Height() > 0.0) return frame.HitBy(point);
    MapItemGeometry const* geometry = item.Geometry();
    return geometry && geometry->TitleRect().HitBy(point);
}

}  // namespace

// --- ShiftClickHelper ---

void ShiftClickHelper::MouseDown(platform::PEvent const& event) {
    clickLocation_ = WindowPoint(event);
    initialized_ = false;
}

void ShiftClickHelper::MouseDragged(platform::PEvent const& event) {
    if (initialized_) return;
    if (Held(event, platform::ModifierFlags::Shift)) {
        SPoint const at = WindowPoint(event);
        double const dx = at.x - clickLocation_.x;
        double const dy = at.y - clickLocation_.y;
        // A diagonal first step counts as vertical.
        if (std::fabs(dx) > std::fabs(dy)) {
            onlyHorizontal_ = true;
        } else {
            onlyVertical_ = true;
        }
    }
    initialized_ = true;
}

SPoint ShiftClickHelper::EffectiveLocation(platform::PEvent const& event) {
    MouseDragged(event);
    SPoint at = WindowPoint(event);
    if (onlyHorizontal_) at.y = clickLocation_.y;
    if (onlyVertical_) at.x = clickLocation_.x;
    return at;
}

// --- MapItemPartBody ---

MapItemPartBody::MapItemPartBody(MapItemView* item)
    : MapItemPart(static_cast<int>(ItemPartCode::kBody), item) {}

void MapItemPartBody::SetCurrentEvent(platform::PEvent const& event) { currentEvent_ = event; }

bool MapItemPartBody::MouseDown(platform::PEvent const& event) {
    MapItemView* item = View();
    if (!item) return false;
    // The item view presses a part that declined once more; what the first press did (a
    // selection, perhaps a toggle) is not done twice.
    if (pressed_) return false;
    pressed_ = true;
    SetCurrentEvent(event);
    hasPostedUndo_ = false;
    shiftClickHelper_.MouseDown(event);
    SPoint const point = ToSPoint(item->ConvertFromWindow(event.LocationInWindow()));
    clickPos_ = point;
    // Layouts jump rather than animate under the mouse until the release.
    if (PlxMap* map = MapView()) map->DontAnimate(true);
    SRect const body = item->BodyRect();
    SetOffset(body.HitBy(point) ? SPoint(point.x - body.Left(), point.y - body.Top()) : SPoint());

    if (MouseDownOnTitle(point, event)) return true;
    if (MouseDownOnSubtitle(point, event)) return true;
    if (MouseDownOnColumn(point, event)) return true;
    if (MouseDownOnChild(point)) return true;
    return MouseDownOnBody(point, event);
}

bool MapItemPartBody::MouseDownOnTitle(SPoint const& point, platform::PEvent const& event) {
    MapItemView* item = View();
    PlxTextField* name = item ? item->NameField() : nullptr;
    if (!name || !TitleHit(*item, point)) return false;
    if (name->IsEditing()) {
        // The field places its caret itself; the caret keeps the field's colour.
        item->UpdateInsertionPointColor(*name);
        return true;
    }
    if (event.ClickCount() == 2 && !Held(event, platform::ModifierFlags::Command)) {
        StopTimer();
        if (auto* controller = dynamic_cast<MapItemController*>(Controller())) {
            controller->BeginEditingName();
        } else {
            item->BeginEditingName();
        }
        return true;
    }
    if (!Held(event, platform::ModifierFlags::Shift)) {
        LayoutInfo* info = Info();
        timerNote_ = info && info->IsValid() ? info->GetNode() : nullptr;
        timer_.Start(std::chrono::duration<double>(kEditDelaySeconds),
                     [this] { ActivateEditor(); });
    }
    (void)MouseDownOnBody(point, event, Count::kSingle);
    return true;
}

bool MapItemPartBody::MouseDownOnSubtitle(SPoint const& point, platform::PEvent const& event) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    PlxTextField* subtitle = item ? item->SubtitleField() : nullptr;
    if (!info || !info->IsValid() || !info->IsSelected() || !FieldHit(subtitle, point))
        return false;
    // Editing starts with the whole text selected.
    if (item->window()) platform::Responder::MakeFirstResponder(item->window(), subtitle);
    if (subtitle->IsEditing()) {
        item->UpdateInsertionPointColor(*subtitle);
    } else if (event.ClickCount() != 2) {
        (void)MouseDownOnBody(point, event);
    }
    return true;
}

bool MapItemPartBody::MouseDownOnColumn(SPoint const& point, platform::PEvent const& event) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    if (!item || !info || !item->HasColumns()) return false;
    int const count = item->ColumnCount();
    for (int column = 1; column <= count; ++column) {
        if (!item->ColumnRect(info, column).HitBy(point)) continue;
        // A first press selects the row; editing the cell is the row's own once selected.
        if (!info->IsSelected()) Select(event);
        return true;
    }
    return false;
}

bool MapItemPartBody::MouseDownOnChild(SPoint const& point) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!item || !map || !info || !info->IsValid()) return false;
    if (PartCode() == static_cast<int>(ItemPartCode::kTitleBar) || info->IsTransparent("Color")) {
        return false;
    }
    Node* container = info->GetNode();
    NodeFacade const facade(container);
    double interiorScale = facade.GetDouble("InteriorScale");
    // An interior scale of 0 or less is drawn at 1, and hit as drawn.
    if (!(interiorScale > 0.0)) interiorScale = 1.0;
    double const factor = static_cast<double>(info->Scale()) / interiorScale;
    SPoint const at(
        point.x + facade.GetDouble("MapScrollX") * factor,
        point.y + facade.GetDouble("MapScrollY") * factor - item->TitleBarRect().Height());
    LayoutInfo* hit = nullptr;
    facade.AnyChild([&](Node* child) {
        LayoutInfo* childInfo = map->InfoFor(child);
        if (!childInfo || !childInfo->IsValid() || NodeFacade(child).IsAdornment()) return false;
        if (!childInfo->Frame().HitBy(at)) return false;
        hit = childInfo;
        return true;
    });
    if (!hit) return false;
    SetActiveChild(hit);
    return true;
}

bool MapItemPartBody::MouseDownOnBody(SPoint const& point, platform::PEvent const& event,
                                      Count count) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    if (!item || !item->BodyRect().HitBy(point)) return false;
    PlxMap* map = MapView();
    if (event.ClickCount() == 2 && count == Count::kAsEvent) {
        if (info && info->IsValid() && NodeFacade(info->GetNode()).IsAdornment()) {
            // An adornment's interior is the map's background.
            IMapViewController* controller = map ? map->ViewController() : nullptr;
            if (controller) controller->SetDragging(nullptr);
            if (map) map->MouseDown(event);
        } else {
            ZoomIn();
        }
        return true;
    }
    if (!info || !info->IsValid()) return false;
    if (PlxMapCommands* commands = map ? map->Commands() : nullptr) {
        commands->DisplayHoverExpressionFor(info);
    }
    Select(event);
    if (info->IsLocked()) return false;
    NodePosition(info->GetNode()).RememberOldAdornments();
    info->BringToFront();
    FindOtherDraggedNotes();
    return true;
}

void MapItemPartBody::FindOtherDraggedNotes() {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return;
    alsoDragging_ = AddSticky(info->GetSelectedCells().Unlocked());
    for (Node const* note : alsoDragging_) NodePosition(note).RememberOldAdornments();
}

void MapItemPartBody::ZoomIn() {
    if (MapItemView* item = View()) item->ZoomIn();
}

void MapItemPartBody::StopTimer() {
    timer_.Invalidate();
    timerNote_ = nullptr;
}

void MapItemPartBody::ActivateEditor() {
    Node* pressed = timerNote_;
    timerNote_ = nullptr;
    MapItemView* item = View();
    LayoutInfo* info = Info();
    // A view recycled for another note meanwhile edits nothing.
    if (!item || !pressed || !info || !info->IsValid() || info->GetNode() != pressed) return;
    if (auto* controller = dynamic_cast<MapItemController*>(Controller())) {
        controller->BeginEditingName();
    } else {
        item->BeginEditingName();
    }
}

void MapItemPartBody::MouseDragged(platform::PEvent const& event) {
    StopTimer();
    SetCurrentEvent(event);
    MapItemView* item = View();
    if (DrawingPolicy* policy = item ? item->GetDrawingPolicy() : nullptr) {
        policy->MouseDragged(event, this);
    }
}

void MapItemPartBody::MouseUp(platform::PEvent const& event) {
    StopTimer();
    SetCurrentEvent(event);
    if (MapItemView* item = View()) item->DoMouseUp(event, this);
    if (PlxMap* map = MapView()) map->DontAnimate(false);
}

void MapItemPartBody::DidPromote() {
    StopTimer();
    LayoutInfo* info = Info();
    if (!info || !info->IsValid()) return;
    NodeFacade const facade(info->GetNode());
    double const scale = info->Scale();
    SetOffset(
        SPoint(facade.GetDouble("Width") * scale * 0.5, facade.GetDouble("Height") * scale * 0.5));
}

}  // namespace plx
