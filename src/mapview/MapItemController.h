#pragma once

// The controller of one note's item view: the item manager takes it from the recycling pool or
// makes it, binds it to a note's layout record and recycles it again. It owns its view, turns
// clicks into selection changes and is the record's way to its view.
//
// Ownership: the controller owns its MapItemView; the view refers back weakly. The map is held
// weakly and the record not at all: both are forgotten at recycling, since a reset of the layout
// may delete the record while the controller waits in the pool.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "graphics/SPoint.h"
#include "mapview/IMapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemTextController.h"
#include "platform/qt/Responder.h"

class QMenu;

namespace plx {

namespace platform {
class MenuMirror;
class PEvent;
}  // namespace platform

class ContextualMenu;
class InfoPopover;
class Node;
class NodeVector;
class PlxMap;
class PlxTextField;

// Where a drop onto a note files what is dropped: into `father`, after `elder` (first when none).
struct DropTarget {
    ItemPartCode code;
    Node* father;
    Node* elder;
};

// The modifier keys of a click that choose how it selects.
enum class ShiftHeld { kNo, kYes };
enum class CommandHeld { kNo, kYes };

class MapItemController : public IMapItemController {
public:
    // The view's size when made in code.
    static constexpr double kViewWidth = 300.0;
    static constexpr double kViewHeight = 100.0;

    MapItemController();
    ~MapItemController() override;
    MapItemController(MapItemController const&) = delete;
    MapItemController& operator=(MapItemController const&) = delete;

    // --- Life cycle. ---
    MapItemView* MapItem() override { return view_.get(); }
    // Moves the installed view with its record when a layout pass moves the record; none while
    // pooled.
    platform::IAnimator* Animator() override;
    void SetInfo(LayoutInfo* info) override;
    void WillInstallIn(PlxMap* map, LayoutInfo* info) override;
    void WillBeRecycled(MapItemView::Recycling how) override;
    // Sent by the view as it closes: editing commits nothing from now on.
    void WillClose() override;
    bool Closed() const { return closed_; }
    PlxMapView* MapView() override;
    PlxMap* Map() const;
    // None while pooled.
    LayoutInfo* Info() const { return info_; }
    void AdjustView() override;
    // The name field becomes first responder of the view's window.
    void BeginEditingName() override;
    // Editing ended: the item view takes the keyboard back.
    void FinishedEditing() override;
    // The action of the item's fields: commit the field.
    void Edited(PlxTextField const* field) override {
        if (!closed_) textController_.Edited(field);
    }
    // The text controller ends editing, which comes back as FinishedEditing.
    void CloseEditor() override { textController_.EndEditing(); }
    // While a field is edited: the editor closes and the view shows the note's values again.
    void CancelEditing() override;
    bool IsEditing() const;
    // Escape: editing ends; an untitled note with no text and no children is deleted, any other
    // note gives the keyboard back to its item view; then the document hears the cancel.
    void CancelOperation() override;
    MapItemTextController& TextController() { return textController_; }

    // --- Selection. ---
    void WillChangeSelection();
    // Shift ranges, Command toggles; both or neither select the note alone.
    void Select(LayoutInfo* info, ShiftHeld shift, CommandHeld command);
    void ChangedSelection();
    // A click on the note: nothing when it is selected and Command is not held; otherwise one
    // Select, as one "Select" undo step the map's selector files (none when the selection is
    // this note already).
    void SelectByClick(ShiftHeld shift, CommandHeld command);

    // --- The prototype menu: "none", a separator and the document's prototypes. Choosing an item
    // sets (or, for "none", removes) the prototype of the map's selected notes as one
    // "Change prototype" step. ---
    std::unique_ptr<ContextualMenu> CreatePrototypeMenu() const;
    // Pops the menu up over the item view at the event.
    void ChoosePrototype(platform::PEvent const& event);
    // The menu for a context click, kept (as PrototypeMenuShown) until the next one is made.
    QMenu* PrototypeContextMenu();
    using IItemController::DoPrototypeMenu;
    // Null for "none".
    void DoPrototypeMenu(Node* prototype);
    // The menu popped up last; null before the first.
    platform::MenuMirror* PrototypeMenuShown() const { return prototypeMenu_.get(); }

private:
    // The menu, with the prototypes it lists in `listed` when given.
    std::unique_ptr<ContextualMenu> MakePrototypeMenu(NodeVector* listed) const;
    std::unique_ptr<platform::MenuMirror> MakePrototypeMirror();

public:
    // Shows the note's Get Info popover next to its item view; while it is shown, clicks on the
    // map wait for it to close.
    void GetInfo();
    InfoPopover* Info_() const { return infoController_.get(); }

    void ZoomIn() { view_->ZoomIn(); }
    void ZoomOut() { view_->ZoomOut(); }

    // --- Drops. Over the body of a note that is not an adornment, a drop lands before the note
    // (upper half) or after it (lower half); into a note that can receive children anywhere on
    // it in the map, on its right half in the other views. Elsewhere it is the map's. ---
    platform::DragOperation DraggingEntered(platform::PDragInfo const& info) override;
    platform::DragOperation DraggingUpdated(platform::PDragInfo const& info) override;
    void DraggingExited(platform::PDragInfo const* info) override;
    bool PerformDragOperation(platform::PDragInfo const& info) override;
    // For a location in the map's coordinates; none outside the body, on an adornment or without
    // a record.
    std::optional<DropTarget> DropTargetAt(SPoint const& location) const;

private:
    SPoint MapLocation(platform::PDragInfo const& info) const;

    std::unique_ptr<MapItemView> view_;
    platform::Responder::Weak<PlxMap> map_;
    LayoutInfo* info_ = nullptr;
    MapItemTextController textController_{*this};
    std::unique_ptr<platform::MenuMirror> prototypeMenu_;
    std::unique_ptr<InfoPopover> infoController_;
    bool closed_ = false;
};

}  // namespace plx
