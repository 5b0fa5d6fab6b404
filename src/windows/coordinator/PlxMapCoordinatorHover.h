#pragma once

// The coordinator's helper for the hover text: it owns the window's hover controller, asks for
// the panel when the pointer enters a note and cancels it on the events that end it.
//
// Main thread only.

#include <memory>

#include "windows/coordinator/PlxMapCoordinatorHelper.h"

namespace plx {

class HoverController;
class HoverView;
class LayoutInfo;

class PlxMapCoordinatorHover : public PlxMapCoordinatorHelper {
public:
    explicit PlxMapCoordinatorHover(PlxMapCoordinator* coordinator);
    ~PlxMapCoordinatorHover();

    HoverController* GetHoverController() const { return hoverController_.get(); }
    HoverView* GetHoverView() const;
    // The panel beside the record's body, within the map view's visible rectangle.
    void DisplayHoverExpressionFor(LayoutInfo* info);
    // Cancels only for the pending or shown note.
    void HideHoverExpressionFor(LayoutInfo* info);
    void HideHoverExpression();
    // The panel goes into the map view as its topmost subview, hidden.
    void InstallHoverView(PlxMap& map);
    void RemoveHoverView();
    // Puts the panel above every item view again.
    void RestoreItemOrder();

private:
    std::unique_ptr<HoverController> hoverController_;
};

}  // namespace plx
