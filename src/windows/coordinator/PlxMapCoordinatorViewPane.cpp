#include "windows/coordinator/PlxMapCoordinatorViewPane.h"

#include "mapview/PlxMap.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorBrowser.h"

namespace plx {

void PlxMapCoordinatorViewPane::BecomeMap() {
    PlxMap* map = MapView();
    if (!map) return;
    map->BeMap();
    map->DoLayoutAndRedraw();
    map->RestoreScrollPosition();
}

void PlxMapCoordinatorViewPane::BecomeOutline() {
    PlxMap* map = MapView();
    if (!map) return;
    map->BeOutline();
    map->RestoreSavedViewState(map->SharedViewState());
}

void PlxMapCoordinatorViewPane::BecomeChart() {
    PlxMap* map = MapView();
    if (!map) return;
    map->BeChart();
    map->ScrollPoint(SPoint());
    map->DoLayoutAndRedraw();
}

void PlxMapCoordinatorViewPane::BecomeTreemap() {
    PlxMap* map = MapView();
    if (!map) return;
    map->BeTreemap();
    map->ScrollPoint(SPoint());
    map->DoLayoutAndRedraw();
}

void PlxMapCoordinatorViewPane::BecomeTimeline() {
    PlxMap* map = MapView();
    if (!map) return;
    map->BeTimeline();
    map->ScrollPoint(SPoint());
    map->DoLayoutAndRedraw();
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
    if (PlxMap* map = MapView()) map->UpdateTextPane();
}

void PlxMapCoordinatorViewPane::WillClose() {
    PlxMap* map = MapView();
    if (!map) return;
    map->WillClose();
    map->RemoveFromDocument();
}

}  // namespace plx
