/*
 * Ties one note's item view to its layout record and its map, turning clicks, drags, editing and
 * menu choices into calls on the map's selector, commands and highlighter. The controller owns its
 * view and can be reused: WillInstallIn binds it to a map and a record, and WillBeRecycled drops
 * both. Between the two, a method that needs the record or the map tests for it first, as either
 * can be null.
 */
#include "mapview/MapItemController.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoableAttributeBundle.h"
#include "mapview/InfoPopover.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapSelector.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeInheritance.h"
#include "model/NodeVector.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/MenuMirror.h"
#include "widgets/PlxTextField.h"
#include "widgets/PrototypeMenu.h"

namespace plx {

MapItemController::MapItemController() : view_(std::make_unique<MapItemView>()) {
    platform::AssertMainThread();
    view_->SetFrame(QRectF(0, 0, kViewWidth, kViewHeight));
    view_->SetController(this);
    // Return in the subtitle or caption commits it; the name's keys go through the item view.
    for (PlxTextField* field : {view_->SubtitleField(), view_->CaptionField()}) {
        if (field) field->SetAction([this](PlxTextField& edited) { Edited(&edited); });
    }
}

MapItemController::~MapItemController() {
    // The menu's handler refers to this controller.
    prototypeMenu_.reset();
    // The view points back at this controller, and members are destroyed after this body, so the
    // link is cut while the view still exists.
    if (view_) view_->SetController(nullptr);
}

void MapItemController::SetInfo(LayoutInfo* info) {
    // The shared null record is kept as nullptr, so the other methods need only one test for
    // having no note.
    info_ = info == LayoutInfo::NullObject() ? nullptr : info;
}

void MapItemController::WillInstallIn(PlxMap* map, LayoutInfo* info) {
    SetInfo(info);
    map_ = map;
    view_->WillInstall(info);
}

void MapItemController::WillBeRecycled(MapItemView::Recycling how) {
    // The view lets go first, while info_ and map_ are still set; afterwards the methods that test
    // them return early until the next WillInstallIn.
    view_->WillBeRecycled(how);
    info_ = nullptr;
    map_ = {};
}

void MapItemController::WillClose() {
    closed_ = true;
    prototypeMenu_.reset();
    infoController_.reset();
}

PlxMap* MapItemController::Map() const { return map_.Get(); }

PlxMapView* MapItemController::MapView() { return Map(); }

void MapItemController::AdjustView() { view_->Adjust(); }

platform::IAnimator* MapItemController::Animator() {
    if (!view_ || !info_ || !info_->Installed()) return nullptr;
    return &view_->Animator();
}

void MapItemController::BeginEditingName() {
    if (!info_ || !view_->NameField()) return;
    view_->BeginEditingName();
}

void MapItemController::FinishedEditing() {
    if (view_->window()) platform::Responder::MakeFirstResponder(view_->window(), view_.get());
    if (MapItemView::Editing* editing = view_->GetEditing()) editing->Edited();
}

bool MapItemController::IsEditing() const {
    for (PlxTextField const* field :
         {view_->NameField(), view_->SubtitleField(), view_->CaptionField()}) {
        if (field && field->IsEditing()) return true;
    }
    return false;
}

void MapItemController::CancelEditing() {
    if (!IsEditing()) return;
    FinishedEditing();
    view_->ValuesHaveChanged();
}

void MapItemController::CancelOperation() {
    // The map and the untitled state are read up front, because deleting the note may recycle this
    // controller and so clear info_ and map_. Deletion is tried only for an untitled note, and
    // when it succeeds FinishedEditing is skipped.
    PlxMap* map = Map();
    bool const untitled = info_ && info_->IsValid() && info_->IsUntitled();
    CancelEditing();
    // The map outlives this controller, which the deletion may recycle.
    if (!untitled || !view_->DeleteIfEmpty()) FinishedEditing();
    if (PlxMapCommands* commands = map ? &map->Commands() : nullptr) commands->CancelOperation();
}

void MapItemController::WillChangeSelection() {
    if (PlxMap* map = Map()) map->WillChangeSelection();
}

// Shift alone selects a range, Command alone toggles the record, and neither or both together
// select just the note. The change must stay between WillChangeSelection and ChangedSelection.
void MapItemController::Select(LayoutInfo* info, ShiftHeld shift, CommandHeld command) {
    PlxMap* map = Map();
    if (!info || !map) return;
    WillChangeSelection();
    if (shift == ShiftHeld::kYes && command == CommandHeld::kNo) {
        map->Selector().RangeSelect(info);
    } else if (shift == ShiftHeld::kNo && command == CommandHeld::kYes) {
        info->ToggleSelection();
    } else {
        map->Selector().Select(info->GetNode());
    }
    ChangedSelection();
}

void MapItemController::ChangedSelection() {
    PlxMap* map = Map();
    if (!map) return;
    map->InvalidateCursorRects();
    map->Selector().DidChangeSelection();
}

void MapItemController::SelectByClick(ShiftHeld shift, CommandHeld command) {
    PlxMap* map = Map();
    if (!info_ || !map || !info_->IsValid()) return;
    // A plain or Shift click on a note already selected changes nothing, which keeps a selection
    // of several notes whole; with Command the click goes on and toggles the note.
    if (info_->IsSelected() && command == CommandHeld::kNo) return;
    PlxMapSelector& selector = map->Selector();
    auto const select = [&] { Select(info_, shift, command); };
    // No step while the note is the whole selection (a Command-click then takes it out unfiled);
    // otherwise the step holds what the modifiers selected, so that redo brings back a range or a
    // toggle rather than the note alone.
    NodeVector const before = selector.SelectedNotes();
    if (before.size() == 1 && before.First() == info_->GetNode())
        select();
    else
        selector.SweepUndoably(map->UndoManager(), "Select", select);
}

}  // namespace plx

namespace plx {

// --- Drops ---

SPoint MapItemController::MapLocation(platform::PDragInfo const& info) const {
    PlxMap* map = Map();
    return map ? ToSPoint(map->ConvertFromWindow(info.LocationInWindow())) : SPoint();
}

// With a body 100 by 40 at the map's origin, the centre is (50, 20). Outside a map view, a note
// that can receive children takes a drop at (70, 10) into itself, one at (30, 10) before it and
// one at (30, 30) after it. On a map, such a note takes a drop anywhere on its body. A note that
// cannot receive children gets before or after by height alone.
std::optional<DropTarget> MapItemController::DropTargetAt(SPoint const& location) const {
    PlxMap* map = Map();
    if (!map || !info_ || !info_->IsValid()) return std::nullopt;
    Node* note = info_->GetNode();
    NodeFacade const facade(note);
    // The body in the map's coordinates.
    SRect body = view_->BodyRect();
    QPointF const origin = view_->Frame().topLeft();
    body.Offset(origin.x(), origin.y());
    if (!body.HitBy(location) || facade.IsAdornment()) return std::nullopt;
    SPoint const centre = body.Center();
    bool const upper = location.y < centre.y;
    if (facade.CanReceiveChildren() && (map->IsMap() || location.x > centre.x)) {
        return DropTarget{ItemPartCode::kDropInto, note, nullptr};
    }
    // A place is given as a father and the elder brother to follow, so "before this note" names
    // its elder brother and "after" names the note itself.
    if (upper) return DropTarget{ItemPartCode::kDropBefore, facade.Father(), facade.ElderBrother()};
    return DropTarget{ItemPartCode::kDropAfter, facade.Father(), note};
}

platform::DragOperation MapItemController::DraggingEntered(platform::PDragInfo const&) {
    bool const receives =
        info_ && info_->IsValid() && NodeFacade(info_->GetNode()).CanReceiveChildren();
    return receives ? platform::DragOperation::Generic : platform::DragOperation::None;
}

platform::DragOperation MapItemController::DraggingUpdated(platform::PDragInfo const& info) {
    PlxMap* map = Map();
    std::optional<DropTarget> const target = DropTargetAt(MapLocation(info));
    // The part code is passed on by number, so the drop values of the two enumerations must agree.
    if (target && map)
        map->Highlighter().Highlight(info_->GetNode(), static_cast<PlxPartCode>(target->code));
    return platform::DragOperation::Generic;
}

void MapItemController::DraggingExited(platform::PDragInfo const*) {
    PlxMap* map = Map();
    if (map) map->Highlighter().Remove();
}

bool MapItemController::PerformDragOperation(platform::PDragInfo const& info) {
    PlxMap* map = Map();
    if (!map) return false;
    // The place is worked out again from the drop itself, not kept from the last update; a drop
    // that misses the body, or lands on an adornment, goes to the map.
    std::optional<DropTarget> const target = DropTargetAt(MapLocation(info));
    if (!target) return map->PerformDragOperation(info);
    if (PlxMapCommands* commands = &map->Commands()) {
        commands->Import(info, target->father, target->elder);
    }
    map->Highlighter().Remove();
    return true;
}

}  // namespace plx

namespace plx {

// --- Prototype menu ---

std::unique_ptr<ContextualMenu> MapItemController::CreatePrototypeMenu() const {
    return MakePrototypeMenu(nullptr);
}

// A non-null listed receives the prototypes as the builder lists them, which the mirror's handler
// needs to turn an item's place back into a note.
std::unique_ptr<ContextualMenu> MapItemController::MakePrototypeMenu(NodeVector* listed) const {
    auto menu = std::make_unique<ContextualMenu>();
    Hypertext* document = info_ && info_->IsValid() ? info_->GetHypertext() : nullptr;
    Node* note = info_ && info_->IsValid() ? info_->GetNode() : nullptr;
    PrototypeMenu builder(menu.get(), document,
                          note ? NodeInheritance(note).GetPrototype() : nullptr, note,
                          NodeVector());
    builder.Build();
    if (listed) *listed = builder.GetPrototypeList();
    return menu;
}

std::unique_ptr<platform::MenuMirror> MapItemController::MakePrototypeMirror() {
    NodeVector prototypes;
    std::unique_ptr<ContextualMenu> menu = MakePrototypeMenu(&prototypes);
    // Prototypes may share a name: the item's place tells which was chosen.
    return std::make_unique<platform::MenuMirror>(
        std::move(menu), [this, prototypes](int index, std::string const&) {
            // Item 0 chooses no prototype, and the prototypes start at kFirstPrototype, so the
            // item after that one gives entry 1, the second in the list. Another index outside the
            // list does nothing. The list is captured by copy, so it stays as it was when the menu
            // was built.
            int const entry = index - PrototypeMenu::kFirstPrototype;
            Node* chosen =
                entry >= 0 && entry < int(prototypes.size()) ? prototypes.at(entry) : nullptr;
            if (chosen || index == 0) DoPrototypeMenu(chosen);
        });
}

void MapItemController::ChoosePrototype(platform::PEvent const& event) {
    prototypeMenu_ = MakePrototypeMirror();
    prototypeMenu_->PopUp(event);
}

QMenu* MapItemController::PrototypeContextMenu() {
    // The returned menu belongs to the mirror held here and lasts until the next prototype menu is
    // made, WillClose or destruction, so callers must not keep it longer.
    prototypeMenu_ = MakePrototypeMirror();
    return &prototypeMenu_->Menu();
}

void MapItemController::DoPrototypeMenu(Node* prototype) {
    PlxMap* map = Map();
    if (!map || !info_ || !info_->IsValid()) return;
    // The menu may have stayed open while the prototype went.
    if (prototype && !map->DocumentHolds(prototype)) return;
    NodeVector const notes = map->Selector().SelectedNotes();
    if (notes.empty()) return;
    // Covers the whole selection, not just this controller's note, and must come before the
    // changes so that undo has the old values.
    UndoableAttribute::UndoFor(notes, map->UndoManager(), "Prototype",
                               platform::Localized("Change prototype"));
    StChanges changes(info_->GetNode());
    if (prototype) {
        // Each note is asked separately; those that cannot take this prototype keep what they have
        // while the rest change.
        for (Node* note : notes)
            if (NodeInheritance(note).CanBePrototype(prototype))
                note->SetPrototype(prototype, true);
    } else {
        // Each falls back to the prototype it inherits.
        for (Node* note : map->Selector().SelectedNotes()) NodeFacade(note).Remove("Prototype");
        view_->SetNeedsDisplay();
    }
}

// --- Get Info ---

void MapItemController::GetInfo() {
    PlxMap* map = Map();
    infoController_ = InfoPopover::Make(map);
    infoController_->SetMapView(map);
    if (!info_ || !info_->IsValid()) return;
    // A view without a superview gives the popover nothing to point at, so it is anchored to the
    // map instead.
    infoController_->ShowFor(info_->GetNode(), view_->Superview()
                                                   ? static_cast<platform::PView*>(view_.get())
                                                   : static_cast<platform::PView*>(map));
    if (infoController_->PopoverShown() && map) {
        // Asked for only when the popover did open; otherwise the mouse would be ignored with
        // nothing shown.
        map->Commands().IgnoreMouseDuringPopover();
    }
}

}  // namespace plx
