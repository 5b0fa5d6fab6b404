/*
 * Passes item views to the map view and a change of container to the hints and the breadcrumb bar,
 * leaving out whichever of them is absent.
 */
#include "windows/PlxMapCoordinatorViewState.h"

#include <QWidget>

#include "drawing/layout/IItemView.h"
#include "mapview/BreadcrumbView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCoordinator.h"
#include "mapview/PlxMapCoordinatorHints.h"

namespace plx {

void PlxMapCoordinatorViewState::AddMapItem(IItemView& view) {
    PlxMap* map = MapView();
    // IItemView need not be a widget; an item that is none is not added.
    auto* widget = dynamic_cast<QWidget*>(&view);
    if (map && widget) map->AddSubview(*widget);
}

void PlxMapCoordinatorViewState::DidSetParent(Node* container) {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    if (coordinator->Hints()) coordinator->Hints()->Set(container);
    if (BreadcrumbView* bar = coordinator->GetBreadcrumbView()) {
        // Set before the change is announced, so that the bar already has it when it reacts.
        bar->SetAnimate(BreadcrumbView::Animate::kYes);
        bar->ParentDidChange();
    }
}

}  // namespace plx
