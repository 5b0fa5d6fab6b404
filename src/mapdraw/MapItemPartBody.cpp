#include "mapdraw/MapItemPartBody.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/BundleMoveAction.h"
#include "editing/UndoableMove.h"
#include "graphics/SRect.h"
#include "mapview/IMapViewController.h"
#include "mapview/MapEvent.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/Responder.h"
#include "widgets/PlxTextField.h"

namespace plx {

namespace {

bool FieldHit(PlxTextField const* field, SPoint const& point) {
    return field && field->IsShown() && ToSRect(field->Frame()).HitBy(point);
}

// The title's field, or where the title is drawn while the field has not been placed.
bool TitleHit(MapItemView const& item, SPoint const& point) {
    PlxTextField const* name = item.NameField();
    if (!name || !name->IsShown()) return false;
    SRect const frame = ToSRect(name->Frame());
    if (frame.Width() > 0.0 && frame.Height() > 0.0) return frame.HitBy(point);
    MapItemGeometry const* geometry = item.Geometry();
    return geometry && geometry->TitleRect().HitBy(point);
}

// A note's interior scale; 0 or less is drawn, hit and dropped into as 1.
double InteriorScaleFor(Node const* note) {
    double const k = NodeFacade(note).GetDouble("InteriorScale");
    return k > 0.0 && std::isfinite(k) ? k : 1.0;
}

// Tells the document which notes a gesture drags, so the adornments they come to lie on act
// once, at its end.
void RecordDragging(Node const* note, NodeVector const& notes) {
    if (Hypertext* document = NodeFacade(note).GetHypertext()) {
        HypertextFacade(document).IsDragging(notes);
    }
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

MapItemPartBody::MapItemPartBody(MapItemView* item) : MapItemPart(ItemPartCode::kBody, item) {}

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
    rowShrunk_ = false;
    shiftClickHelper_.MouseDown(event);
    SPoint const point = ToSPoint(item->ConvertFromWindow(event.LocationInWindow()));
    clickPos_ = point;
    // Layouts jump rather than animate under the mouse until the release.
    PlxMap* map = MapView();
    if (LayoutPolicy* policy = map ? map->GetLayoutPolicy() : nullptr) policy->DontAnimate(true);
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
        if (auto* controller = Controller()) {
            controller->BeginEditingName();
        } else {
            item->BeginEditingName();
        }
        return true;
    }
    if (!Held(event, platform::ModifierFlags::Shift)) {
        LayoutInfo* info = Info();
        timerNote_ = info && info->IsValid() ? info->GetNode() : nullptr;
        timerPress_ = event;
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
        // A first press selects the row; once it is selected a press clicks the column's cell (a
        // boolean is toggled, text is edited). A cell that shows editable text lies over the row
        // and takes its presses itself, so what reaches here is a cell to click.
        if (!info->IsSelected()) {
            Select(event);
        } else {
            item->EditColumn(column);
        }
        return true;
    }
    return false;
}

bool MapItemPartBody::MouseDownOnChild(SPoint const& point) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!item || !map || !info || !info->IsValid()) return false;
    if (PartCode() == ItemPartCode::kTitleBar || info->IsTransparent("Color")) {
        return false;
    }
    Node* container = info->GetNode();
    NodeFacade const facade(container);
    double const interiorScale = InteriorScaleFor(container);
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
    if (PlxMapCommands* commands = map ? &map->Commands() : nullptr) {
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
    NodeVector selected = info->GetSelectedCells().Unlocked();
    // The press selected the pressed note: it moves, and its move is undone, even when the
    // selection read here does not list it yet.
    if (!info->IsLocked() && !selected.HasNode(info->GetNode())) {
        NodeVector withPressed(info->GetNode());
        for (Node* note : selected) withPressed.push_back(note);
        selected = withPressed;
    }
    alsoDragging_ = AddSticky(selected);
    for (Node const* note : alsoDragging_) NodePosition(note).RememberOldAdornments();
    RecordDragging(info->GetNode(), alsoDragging_);
}

void MapItemPartBody::ZoomIn() {
    if (MapItemView* item = View()) item->ZoomIn();
}

void MapItemPartBody::StopTimer() {
    timer_.Invalidate();
    timerNote_ = nullptr;
    timerPress_.reset();
}

void MapItemPartBody::ActivateEditor() {
    Node* pressed = timerNote_;
    timerNote_ = nullptr;
    std::optional<platform::PEvent> const press = std::exchange(timerPress_, std::nullopt);
    MapItemView* item = View();
    LayoutInfo* info = Info();
    // A view recycled for another note meanwhile edits nothing.
    if (!item || !pressed || !info || !info->IsValid() || info->GetNode() != pressed) return;
    // Held still is held still as the pointer is now: a drag whose moves a busy program has not
    // handled yet is still a drag, and an editor opened under it would take its release. (The
    // press's window is asked only while it is still the view's.)
    if (press && press->Window() == item->window() && press->PointerHasLeft()) return;
    if (auto* controller = Controller()) {
        controller->BeginEditingName();
    } else {
        item->BeginEditingName();
    }
}

void MapItemPartBody::MouseDragged(platform::PEvent const& event) {
    StopTimer();
    SetCurrentEvent(event);
    MapItemView* item = View();
    if (!item) return;
    if (DrawingPolicy* policy = item->GetDrawingPolicy()) policy->MouseDragged(event, this);
}

void MapItemPartBody::MouseUp(platform::PEvent const& event) {
    StopTimer();
    SetCurrentEvent(event);
    PlxMap* map = MapView();
    if (LayoutPolicy* policy = map ? map->GetLayoutPolicy() : nullptr) policy->DontAnimate(false);
    MapItemView* item = View();
    // The final snap or drop runs the actions of the adornments the notes newly lie on, once:
    // they are no longer the document's dragged notes by then, but still remember the
    // adornments they lay on at the press.
    LayoutInfo* pressed = Info();
    if (pressed && pressed->IsValid() && !alsoDragging_.empty()) {
        RecordDragging(pressed->GetNode(), NodeVector());
    }
    if (item) item->DoMouseUp(event, this);
    // Whatever the release did, the remembered adornments and the dragging mark end with it.
    ClearOldAdornments();
    alsoDragging_ = NodeVector();
    // Only a gesture that moved a note, or promoted one out of its container, made a container
    // of one: a still click has nothing to undo here.
    if (map && hasPostedUndo_) {
        NodeFacade(map->Parent()).ApplyToChildren([map](Node* child) {
            LayoutInfo* info = map->InfoFor(child);
            if (info && info->IsValid() && info->BeContainer()) info->BeContainer(false);
        });
    }
    if (LayoutInfo* info = Info()) info->SetTracking(0);
    if (item) item->SetNeedsDisplay();
    if (map) map->EndDrag();
}

void MapItemPartBody::ClearOldAdornments() {
    LayoutInfo* info = Info();
    Node* pressed = info && info->IsValid() ? info->GetNode() : nullptr;
    if (pressed) NodePosition(pressed).ClearOldAdornments();
    for (Node const* note : alsoDragging_) NodePosition(note).ClearOldAdornments();
    if (pressed && !alsoDragging_.empty()) RecordDragging(pressed, NodeVector());
}

void MapItemPartBody::MouseDraggedMap(platform::PEvent const& event) {
    if (LayoutInfo* child = ActiveChild()) {
        PlxMap* map = MapView();
        PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
        SPoint const m = geometry ? geometry->MapPointForWindow(WindowPoint(event)) : SPoint();
        // The promoted note's part has the gesture from here on: this step pans nothing (the
        // container's interior would jump by the step otherwise).
        PromoteChild(child, m);
        return;
    }
    if (Animating()) return;
    if (PartCode() == ItemPartCode::kBody) {
        Pan(event);
    } else {
        Move(event);
    }
}

void MapItemPartBody::Pan(platform::PEvent const& event) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    if (!item || !info || !info->IsValid()) return;
    SPoint const p = ToSPoint(item->ConvertFromWindow(event.LocationInWindow()));
    Node* note = info->GetNode();
    double const factor = InteriorScaleFor(note) / static_cast<double>(info->Scale());
    double const dx = (p.x - clickPos_.x) * factor;
    double const dy = (p.y - clickPos_.y) * factor;
    NodeFacade facade(note);
    facade.SetDouble("MapScrollX", facade.GetDouble("MapScrollX") - dx);
    facade.SetDouble("MapScrollY", facade.GetDouble("MapScrollY") - dy);
    clickPos_ = p;
    item->SetNeedsDisplay();
}

bool MapItemPartBody::WouldNest(Node const* target) const {
    if (!target) return false;
    LayoutInfo* info = Info();
    Node const* pressed = info && info->IsValid() ? info->GetNode() : nullptr;
    for (Node const* up = target; up; up = NodeFacade(up).Father()) {
        if (up == pressed) return true;
        if (std::find(alsoDragging_.begin(), alsoDragging_.end(), up) != alsoDragging_.end()) {
            return true;
        }
    }
    return false;
}

void MapItemPartBody::Move(platform::PEvent const& event) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
    if (!item || !info || !info->IsValid() || !geometry || info->IsLocked()) return;
    Node* note = info->GetNode();
    StChanges changes(note);
    SPoint const m = geometry->MapPointForWindow(shiftClickHelper_.EffectiveLocation(event));
    NodeFacade const facade(note);
    if (!facade.IsAdornment()) {
        Node* target = geometry->PotentialContainerAt(m, NodeVector(note));
        // A note is never dropped into itself or a descendant: such a note is no target.
        if (WouldNest(target)) target = nullptr;
        if (target) {
            map->Highlighter().Highlight(target, Code(ItemPartCode::kDropAfter));
        } else {
            map->Highlighter().Remove();
        }
    }
    double const scale = info->Scale();
    SPoint const to(m.x - Offset().x / scale, m.y - Offset().y / scale);
    NodeVector const dragged = alsoDragging_;
    if (!hasPostedUndo_) {
        hasPostedUndo_ = true;
        UndoableMove::UndoFor(dragged, UndoManager(), platform::Localized("Move"));
    }
    facade.PostAction(std::make_unique<BundleMoveAction>(note, dragged, facade.Father(),
                                                         facade.ElderBrother(), to.x, to.y));
    item->SetHasMoved(true);
}

bool MapItemPartBody::MouseUpOnChild() const {
    MapItemView* item = View();
    return item && !item->HasMoved() && PartCode() != ItemPartCode::kTitleBar;
}

void MapItemPartBody::MouseUpMap(platform::PEvent const& event) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!item || !info || !info->IsValid() || !map) return;
    SPoint const at = shiftClickHelper_.EffectiveLocation(event);
    SPoint const inMap = ToSPoint(map->ConvertFromWindow(QPointF(at.x, at.y)));
    if (MouseUpOnChild()) return;
    Node* target = map->Highlighter().GetNode();
    NodeFacade const targetFacade(target);
    if (target && targetFacade.Valid() && targetFacade.CanReceiveChildren() && !WouldNest(target)) {
        double const factor = static_cast<double>(info->Scale()) / InteriorScaleFor(target);
        SPoint const scrolled(inMap.x + targetFacade.GetDouble("MapScrollX") * factor,
                              inMap.y + targetFacade.GetDouble("MapScrollY") * factor);
        bool const both = Held(event, platform::ModifierFlags::Command) &&
                          Held(event, platform::ModifierFlags::Shift);
        DropOn(target, scrolled, both ? AddYoungest::kYes : AddYoungest::kNo);
    } else {
        SnapToGuides(inMap);
    }
    map->Highlighter().Remove();
}

void MapItemPartBody::SnapToGuides(SPoint const& viewPoint) {
    MapItemView* item = View();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
    if (!item || !item->HasMoved() || !info || !info->IsValid() || !geometry) return;
    // The body's top left where the mouse left it, placed by the guides, in map units.
    SPoint const proposed(viewPoint.x - Offset().x, viewPoint.y - Offset().y);
    PlxMapGuides* guides = &map->Guides();
    SPoint const to = guides ? guides->Snap(info, proposed) : geometry->MapPointFor(proposed);
    platform::AnimationContext::Current().SetDuration(0);
    Node* note = info->GetNode();
    NodeFacade const facade(note);
    // The notes the drag moved, not the selection: passengers stay on their adornment and
    // locked selected notes stay put.
    facade.PostAction(std::make_unique<BundleMoveAction>(note, alsoDragging_, facade.Father(),
                                                         facade.ElderBrother(), to.x, to.y));
}

void MapItemPartBody::DropOn(Node* target, SPoint const& viewPoint, AddYoungest youngest) {
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!target || !info || !info->IsValid() || !map || WouldNest(target)) return;
    NodeFacade const targetFacade(target);
    double const k = InteriorScaleFor(target);
    SPoint const p(viewPoint.x - Offset().x / k, viewPoint.y - Offset().y / k);
    LayoutInfo* targetInfo = map->InfoFor(target);
    SRect const frame = targetInfo ? targetInfo->Frame() : SRect();
    MapItemView* targetView = map->ItemManager().ItemViewOf(targetInfo);
    // The bar the target's painter draws above its interior once it holds notes: a note that
    // holds none yet has a title bar as high as its body.
    DrawingPolicy const* policy = map->GetDrawingPolicy();
    double const titleBar = targetView && policy
                                ? policy->InteriorTitleBarHeight(targetInfo, targetView->BodyRect())
                                : 0.0;
    double const s = info->Scale();
    double const x = ((p.x - frame.Left()) - s * targetFacade.GetDouble("Width") * 0.5) * k / s;
    double const y =
        ((p.y - (frame.Top() + titleBar)) - s * targetFacade.GetDouble("Height") * 0.5) * k / s;
    bool const suspended = map->SuspendAnimation();
    map->SetSuspendAnimation(true);
    map->Selector().Select(target);
    NodeVector const dragged = alsoDragging_;
    Node* elder = youngest == AddYoungest::kYes ? targetFacade.YoungestSon() : nullptr;
    NodePosition(info->GetNode()).MoveTo(target, elder, x, y, NodePosition::Drop::kMove, dragged);
    info->SetHighlight(false);
    map->ItemHasMoved();
    if (targetView) targetView->Adjust();
    map->SetSuspendAnimation(suspended);
}

NodeVector MapItemPartBody::AddSticky(NodeVector const& notes) const {
    std::vector<Node*> found;
    for (Node* note : notes) {
        if (std::find(found.begin(), found.end(), note) == found.end()) found.push_back(note);
        NodeFacade const facade(note);
        if (facade.Valid() && facade.IsSticky()) AddNotesThatOverlap(note, found);
    }
    NodeVector result;
    for (Node* note : found) result.push_back(note);
    return result;
}

void MapItemPartBody::AddNotesThatOverlap(Node* note, std::vector<Node*>& found) const {
    auto const has = [&found](Node const* n) {
        return std::find(found.begin(), found.end(), n) != found.end();
    };
    if (!has(note)) found.push_back(note);
    PlxMap* map = MapView();
    LayoutInfo* info = map ? map->InfoFor(note) : nullptr;
    if (!info) return;
    double const inset = Margin() * 0.5;
    SRect own = info->Frame();
    own.Inset(inset, inset);
    uint32_t const order = NodePosition(note).SiblingOrder();
    std::vector<Node*> riders;
    map->GetLayout()->Apply([&](LayoutInfo* r) {
        if (!r || !r->IsValid() || r->Inside()) return;
        Node* m = r->GetNode();
        if (m == note || has(m) || NodeFacade(m).IsHidden()) return;
        // An adornment rides only on one drawn above it.
        if (NodeFacade(m).IsAdornment() && NodePosition(m).SiblingOrder() >= order) return;
        SRect other = r->Frame();
        other.Inset(inset, inset);
        if (other.Overlaps(own)) riders.push_back(m);
    });
    // Collected first: the walk does not grow the set it tests against.
    for (Node* m : riders) {
        if (has(m)) continue;
        found.push_back(m);
        LayoutInfo* r = map->InfoFor(m);
        if (r && r->IsSticky()) AddNotesThatOverlap(m, found);
    }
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
