/*
 * Passes hover requests to one controller, which is made with the helper and lives as long, so it
 * is used without a null check. Layout records are turned into their notes on the way, and null or
 * invalid records are dropped.
 */
#include "windows/coordinator/PlxMapCoordinatorHover.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapview/HoverController.h"
#include "mapview/PlxMap.h"

namespace plx {

PlxMapCoordinatorHover::PlxMapCoordinatorHover(PlxMapCoordinator* coordinator)
    : PlxMapCoordinatorHelper(coordinator), hoverController_(std::make_unique<HoverController>()) {}

// Defined here because the header only declares HoverController, and deleting it needs the full
// type.
PlxMapCoordinatorHover::~PlxMapCoordinatorHover() = default;

HoverView* PlxMapCoordinatorHover::GetHoverView() const { return hoverController_->View(); }

void PlxMapCoordinatorHover::DisplayHoverExpressionFor(LayoutInfo* info) {
    if (!info || info->IsInvalid()) return;
    hoverController_->DisplayAt(info->BodyFrame(), info->GetNode(), MapViewPortRect());
}

// Cancels by note, so a different record of the same note works too.
void PlxMapCoordinatorHover::HideHoverExpressionFor(LayoutInfo* info) {
    if (!info || info->IsInvalid()) return;
    hoverController_->CancelFor(info->GetNode());
}

void PlxMapCoordinatorHover::HideHoverExpression() { hoverController_->Cancel(); }

void PlxMapCoordinatorHover::InstallHoverView(PlxMap& map) { hoverController_->InstallIn(map); }

// Cancels first, so no panel is pending or shown when the view is taken out.
void PlxMapCoordinatorHover::RemoveHoverView() {
    HideHoverExpression();
    hoverController_->Uninstall();
}

void PlxMapCoordinatorHover::RestoreItemOrder() { hoverController_->BringToFront(); }

}  // namespace plx
