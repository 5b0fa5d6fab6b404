/*
 * Makes the part object for a press and gives it the shared services a gesture needs: selecting
 * the note, marking the record as tracked, and opening an undoable drag. The accessors start from
 * the weak view reference and look up the record, controller or map afresh on each call, so a view
 * that goes away mid-gesture yields null, zero or an empty string instead of a stale pointer.
 */
#include "mapview/MapItemPart.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "platform/qt/PEvent.h"

namespace plx {

// The factory's answer is returned as it is; the plain part serves only when the item, its map or
// the factory is absent.
std::unique_ptr<MapItemPart> MapItemPart::For(ItemPartCode code, MapItemView* item) {
    if (PlxMap* map = item ? item->MapView() : nullptr)
        if (map->Services().parts) return map->Services().parts(code, item);
    return std::make_unique<MapItemPart>(code, item);
}

// The checks come before the flag is touched, so a drag that finds no valid record leaves the undo
// step still to be filed by a later one.
Node* MapItemPart::NoteEditedByDrag(bool& filed, std::function<void(Node* note)> const& fileUndo) {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid() || !View()) return nullptr;
    Node* note = info->GetNode();
    if (!filed) {
        // Set before the callback runs, so a drag arriving from within it files no second step.
        filed = true;
        fileUndo(note);
    }
    return note;
}

void MapItemPart::Select(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    auto* controller = Controller();
    if (!info || !info->IsValid() || !controller) return;
    platform::ModifierFlags const flags = event.Modifiers();
    bool const shift = platform::Has(flags, platform::ModifierFlags::Shift);
    bool const command = platform::Has(flags, platform::ModifierFlags::Command);
    // The map's selector files the "Select" step, and none when the note is selected already.
    controller->SelectByClick(shift ? ShiftHeld::kYes : ShiftHeld::kNo,
                              command ? CommandHeld::kYes : CommandHeld::kNo);
}

// Selecting passes on the event's modifiers, so Shift or Command counts here as on a press. An
// already selected note is skipped, which leaves a group selection whole for the menu.
QMenu* MapItemPart::MenuForEvent(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    if (info && info->IsValid() && !info->IsSelected()) Select(event);
    return nullptr;
}

// The record holds one code, so ending tracking overwrites it with kNothing, whichever part had
// set it.
void MapItemPart::SetTracking(LayoutInfo& info, bool tracking) const {
    info.SetTracking(Code(tracking ? code_ : ItemPartCode::kNothing));
}

LayoutInfo* MapItemPart::Info() const {
    MapItemView* item = View();
    return item ? item->Info() : nullptr;
}

MapItemGeometry* MapItemPart::Geometry() const {
    MapItemView* item = View();
    return item ? item->Geometry() : nullptr;
}

MapItemController* MapItemPart::Controller() const {
    MapItemView* item = View();
    return item ? item->Controller() : nullptr;
}

PlxMap* MapItemPart::MapView() const {
    MapItemView* item = View();
    return item ? item->MapView() : nullptr;
}

platform::UndoManager* MapItemPart::UndoManager() const {
    PlxMap* map = MapView();
    return map ? map->UndoManager() : nullptr;
}

PlxMapGuides* MapItemPart::MapGuides() const {
    PlxMap* map = MapView();
    return map ? &map->Guides() : nullptr;
}

double MapItemPart::Margin() const {
    MapItemView* item = View();
    return item ? item->Margin() : 0.0;
}

std::string MapItemPart::TimelineStartAttribute() const {
    PlxMap* map = MapView();
    return map ? map->TimelineStartAttribute() : std::string();
}

std::string MapItemPart::TimelineEndAttribute() const {
    PlxMap* map = MapView();
    return map ? map->TimelineEndAttribute() : std::string();
}

}  // namespace plx
