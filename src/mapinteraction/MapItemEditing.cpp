#include "mapinteraction/MapItemEditing.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapview/InfoPopover.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "widgets/PlxTextField.h"

namespace plx {

MapItemEditing::MapItemEditing(MapItemView* item) : MapItemHelper(item) {}

MapItemEditing::~MapItemEditing() = default;

void MapItemEditing::Provide(MapServices& services) {
    services.editing = [](MapItemView& view) { return std::make_unique<MapItemEditing>(&view); };
}

bool MapItemEditing::IsEditing() const {
    return editingName_ || editingSubtitle_ || editingCaption_ || editingColumn_;
}

void MapItemEditing::ClearFlags() {
    editingName_ = editingSubtitle_ = editingCaption_ = editingColumn_ = false;
}

void MapItemEditing::Edited() {
    MapItemView* item = Item();
    LayoutInfo* info = Info();
    if (!item || !info || !info->IsValid()) {
        ClearFlags();
        return;
    }
    StChanges batch(info->GetNode());
    if (ShouldBeAutoDeleted()) {
        Autodelete();
        return;
    }
    // A new agent's editor opens once its name has been entered, and only then.
    if (info->NewlyCreated()) {
        info->NewlyCreated(false);
        if (NodeFacade(info->GetNode()).IsAgent()) EditAgent();
    }
    bool const wasEditing = IsEditing();
    ClearFlags();
    if (wasEditing) item->ValuesHaveChanged();
    if (PlxMap* map = MapView()) map->UpdateTextAndLayoutImmediately();
}

bool MapItemEditing::ShouldBeAutoDeleted() const {
    LayoutInfo* info = Info();
    if (!info || !info->IsValid() || !IsOutline()) return false;
    NodeFacade const note(info->GetNode());
    return info->IsUntitled() && info->IsSelected() && !note.IsSeparator() && !note.IsAdornment() &&
           !note.HasChildren() && !info->HasText();
}

void MapItemEditing::Autodelete() {
    ClearFlags();
    MapItemView* item = Item();
    LayoutInfo* info = Info();
    if (!item || !info || !info->IsValid()) return;
    // Whoever ended the edit still uses the item view and its record on the way back: the note
    // goes once the event has been handled, if the view still shows it then.
    PlxMap* map = MapView();
    if (!map) return;
    Node* note = info->GetNode();
    platform::MainQueue::Get().Async(
        [weak = platform::Responder::Weak<MapItemView>(item), mapRef = platform::Responder::Weak<PlxMap>(map), note] {
            auto* view = weak.Get();
            auto* shown = mapRef.Get();
            Hypertext* document = shown ? shown->GetHypertext() : nullptr;
            // Asked of the map, not of the view: the note may have gone meanwhile (Escape deletes
            // an empty note itself), and its record with it.
            if (!view || !document || !document->HasNode(note)) return;
            LayoutInfo* record = shown->InfoFor(note);
            if (record && record->IsValid() && record->View() == &view->AsItemView())
                view->DeleteIfEmpty();
        });
}

void MapItemEditing::EditAgent() {
    MapItemView* item = Item();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!item || !info || !info->IsValid()) return;
    infoController_ = InfoPopover::Make(map);
    infoController_->SetMapView(map);
    infoController_->ShowFor(info->GetNode(), item);
    infoController_->EditAgent();
    if (PlxMapCommands* commands = map ? &map->Commands() : nullptr)
        commands->IgnoreMouseDuringPopover();
}

void MapItemEditing::CloseEditor() {
    MapItemView* item = Item();
    PlxTextField* name = Name();
    // The field keeps what was typed; it only stops taking the keys.
    if (item && item->parentWidget() && item->window() && name && name->IsEditing())
        platform::Responder::MakeFirstResponder(item->window(), item);
    ClearFlags();
}

}  // namespace plx
