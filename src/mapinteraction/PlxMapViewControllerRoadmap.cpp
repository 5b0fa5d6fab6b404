/*
 * Opens the link roadmap for one note. Target picks the note, and Do looks up its layout record
 * and item view before handing them to the RoadmapController.
 */
#include "mapinteraction/PlxMapViewControllerRoadmap.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapinteraction/RoadmapController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "model/NodeFinder.h"

namespace plx {

bool PlxMapViewControllerRoadmap::ValidateMenuItem(QAction*) {
    return Parent() && SelectedNotes().size() == 1;
}

Node* PlxMapViewControllerRoadmap::Target() const {
    if (WithMap(false, [](PlxMap& map) { return map.IsTreemap(); })) {
        // The note under the contextual click, while the document still holds it.
        Actionable* controller = Controller();
        Node* clicked = controller ? controller->MenuClickNote() : nullptr;
        Hypertext* document = GetHypertext();
        // The treemap has no fallback to the selection or the container: null here makes Do open
        // nothing.
        return clicked && document && NodeFinder(document).HasNode(clicked) ? clicked : nullptr;
    }
    Node* note = SelectedNote();
    return note ? note : Parent();
}

void PlxMapViewControllerRoadmap::Do(QObject*) {
    Node* note = Target();
    LayoutInfo* info = note ? InfoFor(note) : nullptr;
    if (!info || !info->IsValid()) return;
    PlxMap* map = MapView();
    QWidget* anchor = map ? map->ItemManager().ItemViewOf(info) : nullptr;
    RoadmapController* roadmap =
        RoadmapController::Open(info->GetNode(), anchor, map, ClicksBackWhenClosed());
    // Clicks are blocked only when a popover really came up, since its closing is what ends the
    // blocking.
    if (roadmap && roadmap->GetPopover()) IgnoreMouseDuringPopover();
}

}  // namespace plx
