#pragma once

// Finds the document's error list popover for the window and shows it against the window's error
// button.
//
// Main thread only.

#include "windows/coordinator/PlxMapCoordinatorParts.h"

namespace plx {

class PlxErrorViewController;

class PlxMapCoordinatorErrors : public IMapCoordinatorErrors {
public:
    using IMapCoordinatorErrors::IMapCoordinatorErrors;

    // The error list popover of the map view's document; null without one.
    PlxErrorViewController* Errors() const;
    // Shows it beside this window's error button (which it is handed first, so that the popover
    // opens in the window whose button was pressed, whichever window of the document updated
    // its button last).
    void ShowErrors();
    // The window's error button takes the look of the list.
    void UpdateErrorButton();
};

}  // namespace plx
