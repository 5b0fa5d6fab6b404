// The map view controller's part in clicks on a selected link's widgets.

#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewLinkWidgetTracker.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/PlxMap.h"

namespace plx {

// Creates the tracker on first use and keeps it. MouseDragged and MouseUp test the pointer itself,
// so they never create one.
PlxMapViewLinkWidgetTracker& PlxMapViewController::LinkWidgetTracker() {
    if (!linkWidgetTracker_)
        linkWidgetTracker_ = std::make_unique<PlxMapViewLinkWidgetTracker>(this);
    return *linkWidgetTracker_;
}

// MouseDown asks IsTracking right after this call: when it is true, the press starts no background
// drag.
void PlxMapViewController::TrackLinkWidgets(LinkInfo* info) {
    LinkWidgetTracker().TrackLinkWidgets(info, this);
}

void PlxMapViewController::WillDeleteLinks() {
    if (PlxMap* map = MapView()) map->LinkAnimator().SetNeedsLayout();
}

void PlxMapViewController::DidDeleteLinks() {
    if (PlxMap* map = MapView()) map->DidDeleteLinks();
}

}  // namespace plx
