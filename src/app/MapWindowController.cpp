/*
 * Relays what the map view reports to the helpers of the window's coordinator, which this
 * controller owns. A report that needs the map or a helper looks it up afresh and does nothing
 * when it is absent. The map is held weakly, so it may go first. SetMapView links the two and has
 * to run before reports that need the map have an effect.
 */
#include "app/MapWindowController.h"

#include <QWidget>

#include "mapview/PlxMap.h"
#include "mapview/PlxMapCoordinator.h"
#include "mapview/PlxMapCoordinatorHints.h"
#include "mapview/PlxMapCoordinatorParts.h"
#include "mapview/PlxMapCoordinatorText.h"
#include "platform/core/MainQueue.h"

namespace plx {

MapWindowController::MapWindowController() : coordinator_(std::make_unique<PlxMapCoordinator>()) {
    platform::AssertMainThread();
    coordinator_->ForMapController(this);
}

// Members go in reverse order of declaration, so without this reset map_ would be destroyed before
// the coordinator that still reaches for it.
MapWindowController::~MapWindowController() {
    // The coordinator's helpers still ask for the map view while they close.
    coordinator_.reset();
}

void MapWindowController::SetMapView(PlxMap* map) {
    map_ = map ? map->WeakRef() : platform::Responder::Weak();
    if (map) map->SetViewController(this);
}

IMapCoordinator* MapWindowController::Coordinator() { return coordinator_.get(); }

// The downcast holds because SetMapView, the one place that sets map_, stores a PlxMap's reference
// or an empty one.
PlxMap* MapWindowController::MapView() const { return static_cast<PlxMap*>(map_.Get()); }

bool MapWindowController::WindowIsVisible() const {
    PlxMap* map = MapView();
    return map && map->window() && map->window()->isVisible();
}

void MapWindowController::DidSetParent() {
    PlxMap* map = MapView();
    if (map && coordinator_->ViewStateHelper())
        coordinator_->ViewStateHelper()->DidSetParent(map->Parent());
}

void MapWindowController::UpdateBackdrop() {
    PlxMap* map = MapView();
    if (map && coordinator_->Hints()) coordinator_->Hints()->UpdateBackdrop(map->Parent());
}

void MapWindowController::UpdateBackdrop(BackdropFocus focus) {
    PlxMap* map = MapView();
    if (map && coordinator_->Hints())
        coordinator_->Hints()->UpdateBackdrop(map->Parent(), focus == BackdropFocus::kActive);
}

void MapWindowController::NeedsBackdrop(bool needs) {
    if (coordinator_->Hints()) coordinator_->Hints()->NeedsBackdrop(needs);
}

void MapWindowController::WillDelete(Node const* note) { coordinator_->WillDelete(note); }

void MapWindowController::DidSelectTextTabAtIndex(int index) {
    if (coordinator_->Text()) coordinator_->Text()->DidSelectTextTabAtIndex(index);
}

}  // namespace plx
