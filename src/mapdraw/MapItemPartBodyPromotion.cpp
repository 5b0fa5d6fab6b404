// The body part's promotion of an interior child out of its container.

#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoableMove.h"
#include "mapdraw/MapItemPartBody.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapItemManager.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "platform/core/Localized.h"

namespace plx {

void MapItemPartBody::PromoteChild(LayoutInfo* child, SPoint const& mapPoint) {
    SetActiveChild(nullptr);
    StopTimer();
    MapItemView* item = View();
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!item || !info || !info->IsValid() || !map || !child || !child->IsValid()) return;
    info->SetHighlight(false);
    info->BeContainer(true);
    child->SetHighlight(true);
    UndoableMove::UndoFor(NodeVector(child->GetNode()), UndoManager(), platform::Localized("Move"));
    hasPostedUndo_ = true;
    MapItemView* childView = PromoteChildNote(child, mapPoint);
    map->Highlighter().Remove();
    if (!childView || !currentEvent_) return;
    // The child's view presses its own part where the pointer is, then hands it over.
    platform::PEvent const event = *currentEvent_;
    childView->MouseDown(event);
    std::unique_ptr<MapItemPart> taken = childView->TakeDraggedPart();
    if (!taken) return;
    taken->DidPromote();
    taken->SetPartCode(ItemPartCode::kTitleBar);
    // The gesture's "Move" step is filed already: it stays one step however far it goes.
    if (auto* body = dynamic_cast<MapItemPartBody*>(taken.get())) body->SetHasPostedUndo(true);
    // This part is replaced (the view keeps it until the release): nothing of it is used after.
    item->SetDraggedPart(std::move(taken));
}

MapItemView* MapItemPartBody::PromoteChildNote(LayoutInfo* child, SPoint const& mapPoint) {
    LayoutInfo* info = Info();
    PlxMap* map = MapView();
    if (!info || !info->IsValid() || !map || !child || !child->IsValid()) return nullptr;
    Node* note = child->GetNode();
    Node* to = NodeFacade(info->GetNode()).Father();
    if (!to) return nullptr;
    NodeFacade const facade(note);
    double const w = facade.GetDouble("Width");
    double const h = facade.GetDouble("Height");
    SPoint const corner(mapPoint.x - w * 0.5, mapPoint.y - h * 0.5);
    NodePosition(note).MoveTo(to, corner.x, corner.y, NodePosition::Drop::kMove, NodeVector(note));
    map->ItemHasMoved();
    LayoutInfo* record = map->InfoFor(note, CanCreate::kYes);
    if (!record || !record->IsValid()) return nullptr;
    // Where the note lies now, until the next layout places it: its body under the pointer.
    PlxMapGeometry* geometry = &map->Geometry();
    double const scale = info->Scale();
    double const margin = Margin();
    SPoint const at = geometry ? geometry->ScreenPointFor(corner) : corner;
    SRect const frame(at.x - margin, at.y - margin, at.x + w * scale + margin,
                      at.y + h * scale + margin);
    record->SetInside(false);
    record->SetVisible(true);
    record->SetInUse(true);
    record->SetFrame(frame);
    if (!record->GetController()) map->ItemManager().Install(record);
    MapItemView* view = map->ItemManager().ItemViewOf(record);
    if (view) view->SetItemFrame(frame);
    return view;
}

}  // namespace plx
