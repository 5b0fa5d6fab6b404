/*
 * Turns a press on the expand box into a change of expanded state that is decided at the release.
 * MouseDown sets the record's highlight, MouseDragged switches it as the pointer enters or leaves
 * the box, and MouseUp acts only if it is still set. The group methods gather notes and hand them
 * to DoExpand with one target state, the opposite of the pressed note's.
 */
#include "mapdraw/MapItemPartExpand.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/UndoViews.h"
#include "editing/UndoableViewRecords.h"
#include "mapview/IMapViewController.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/PlxMap.h"
#include "model/Node.h"
#include "model/NodeCollections.h"
#include "model/NodeFacade.h"
#include "platform/core/Localized.h"
#include "platform/qt/PEvent.h"

namespace plx {

MapItemPartExpand::MapItemPartExpand(MapItemView* item)
    : MapItemPart(ItemPartCode::kExpand, item) {}

SRect MapItemPartExpand::ActiveRect() const {
    MapItemGeometry* geometry = Geometry();
    return geometry ? geometry->ExpandWidgetRect() : SRect();
}

bool MapItemPartExpand::MouseDown(platform::PEvent const&) {
    LayoutInfo* info = Info();
    // A record that is already highlighted is left as it is: no tracking starts and no editor
    // closes, yet the press is still taken.
    if (!info || info->Highlight()) return true;
    if (auto* controller = Controller()) controller->CloseEditor();
    SetTracking(*info);
    info->SetHighlight(true);
    if (MapItemView* item = View()) item->SetNeedsDisplay();
    return true;
}

void MapItemPartExpand::MouseDragged(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    MapItemView* item = View();
    if (!info || !item) return;
    info->SetHighlight(
        ActiveRect().HitBy(ToSPoint(item->ConvertFromWindow(event.LocationInWindow()))));
    item->SetNeedsDisplay();
}

void MapItemPartExpand::MouseUp(platform::PEvent const& event) {
    LayoutInfo* info = Info();
    MapItemView* item = View();
    PlxMap* map = MapView();
    if (!info || !item) return;
    bool const command = platform::Has(event.Modifiers(), platform::ModifierFlags::Command);
    bool const option = platform::Has(event.Modifiers(), platform::ModifierFlags::Option);
    // The answer of the last press or drag counts; the release point itself is not tested again.
    if (info->Highlight() && info->IsValid()) {
        // Both keys are tested first, since either single-key test below would also match when the
        // two are held.
        if (command && option) {
            ExpandAll();
        } else if (command) {
            ExpandSiblings();
        } else if (option) {
            ExpandDescendants();
        } else if (map) {
            UndoableExpand::UndoFor(NodeVector(info->GetNode()), map->ExpandTarget(), UndoManager(),
                                    platform::Localized("Expand"));
            info->SetExpanded(!info->Expanded());
        }
    }
    info->SetTracking(0);
    item->ValuesHaveChanged();
    if (map) {
        if (IMapViewController* controller = map->ViewController()) {
            controller->UpdateExpansionState();
        }
        map->ItemHasMoved();
    }
    // Cleared last: the test above reads the highlight to learn whether the release counts.
    info->SetHighlight(false);
}

bool MapItemPartExpand::InGroup(Node* note) const {
    PlxMap* map = MapView();
    LayoutInfo* info = map ? map->InfoFor(note) : nullptr;
    return info && info->IsValid() && info->InUse() && note->HasChildren();
}

// Walks the whole subtree below the note, each parent before its children, and leaves the starting
// note out. A child that fails InGroup is not added, but its own children are still visited, so a
// shown container under a note that is not shown is found too.
void MapItemPartExpand::AddDescendants(Node* note, NodeVector& group) const {
    NodeFacade(note).ApplyToChildren([&](Node* child) {
        if (InGroup(child)) group.push_back(child);
        AddDescendants(child, group);
    });
}

void MapItemPartExpand::ExpandSiblings() {
    LayoutInfo* info = Info();
    DoExpand(NodeCollections(info->GetNode()).ThisAndYoungerSiblings(), !info->Expanded());
}

void MapItemPartExpand::ExpandDescendants() {
    LayoutInfo* info = Info();
    Node* note = info->GetNode();
    Node* original = NodeFacade(note).GetOriginal();
    NodeVector group;
    // The walk goes through the original's children when there is one, but the pressed note
    // itself, not the original, joins the group.
    AddDescendants(original ? original : note, group);
    group.push_back(note);
    DoExpand(group, !info->Expanded());
}

void MapItemPartExpand::ExpandAll() {
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!map || !map->Parent()) return;
    NodeVector group;
    AddDescendants(map->Parent(), group);
    DoExpand(group, !info->Expanded());
}

void MapItemPartExpand::DoExpand(NodeVector const& group, bool state) {
    PlxMap* map = MapView();
    if (!map) return;
    // Undo toggles each recorded note: only the notes that change are recorded, so undo gives
    // each its own state back.
    NodeVector changing;
    for (Node* note : group) {
        LayoutInfo* info = map->InfoFor(note);
        if (info && info->IsValid() && info->Expanded() != state) changing.push_back(note);
    }
    UndoableExpand::UndoFor(changing, map->ExpandTarget(), UndoManager(),
                            platform::Localized("Expand"));
    // No null check is needed here: the loop above kept only notes with a valid record.
    for (Node* note : changing) map->InfoFor(note)->SetExpanded(state);
}

}  // namespace plx
