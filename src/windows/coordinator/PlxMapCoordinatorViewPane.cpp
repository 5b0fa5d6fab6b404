/*
 * Switches the window's map view from one kind of view to another and forwards the document, the
 * selection and closing to it. The Become methods differ mainly in what happens to the scroll
 * position: the map restores its own, the outline takes back its saved state, and the other three
 * start at the origin. The attribute browser is handed to the coordinator's browser part instead.
 */
#include "windows/coordinator/PlxMapCoordinatorViewPane.h"

#include "mapview/PlxMap.h"
#include "mapview/WithMap.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorBrowser.h"

namespace plx {

void PlxMapCoordinatorViewPane::BecomeMap() {
    WithMap(MapView(), [](PlxMap& map) {
        map.BeMap();
        map.DoLayoutAndRedraw();
        // The position is restored last, once the map's items have been laid out.
        map.RestoreScrollPosition();
    });
}

void PlxMapCoordinatorViewPane::BecomeOutline() {
    WithMap(MapView(), [](PlxMap& map) {
        map.BeOutline();
        // The shared state is read after BeOutline, so it is the state as the switch left it.
        map.RestoreSavedViewState(map.SharedViewState());
    });
}

namespace {

// The chart, the treemap and the timeline open at their top left, laid out afresh.
void BecomeFromTopLeft(PlxMap* map, void (PlxMap::*become)()) {
    WithMap(map, [become](PlxMap& shown) {
        (shown.*become)();
        // The scroll position of the view shown before is dropped before the new layout is made.
        shown.ScrollPoint(SPoint());
        shown.DoLayoutAndRedraw();
    });
}

}  // namespace

void PlxMapCoordinatorViewPane::BecomeChart() { BecomeFromTopLeft(MapView(), &PlxMap::BeChart); }

void PlxMapCoordinatorViewPane::BecomeTreemap() {
    BecomeFromTopLeft(MapView(), &PlxMap::BeTreemap);
}

void PlxMapCoordinatorViewPane::BecomeTimeline() {
    BecomeFromTopLeft(MapView(), &PlxMap::BeTimeline);
}

void PlxMapCoordinatorViewPane::BecomeAttributeBrowser() {
    PlxMapCoordinator* coordinator = Coordinator();
    if (coordinator && coordinator->Browser()) coordinator->Browser()->BecomeAttributeBrowser();
}

void PlxMapCoordinatorViewPane::SetDocument(Hypertext* document) {
    PlxMap* map = MapView();
    if (map && map->Document() != document) map->SetDocument(document);
}

void PlxMapCoordinatorViewPane::DidChangeSelection() {
    WithMap(MapView(), [](PlxMap& map) { map.UpdateTextPane(); });
}

void PlxMapCoordinatorViewPane::WillClose() {
    WithMap(MapView(), [](PlxMap& map) {
        // The map view hears of the closing while it is still attached to its document.
        map.WillClose();
        map.RemoveFromDocument();
    });
}

}  // namespace plx
