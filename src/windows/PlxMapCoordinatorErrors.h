#pragma once

// Finds the document's error list for the window and shows it.
//
// Main thread only.

#include "mapview/PlxMapCoordinatorParts.h"

namespace plx {

class PlxErrorList;

class PlxMapCoordinatorErrors : public IMapCoordinatorErrors {
public:
    using IMapCoordinatorErrors::IMapCoordinatorErrors;

    // The error list of the map view's document; null without one.
    PlxErrorList* Errors() const;
    // STAND-IN: replaced by PlxErrorViewController (nothing is shown until the popover comes).
    void ShowErrors() {}
};

}  // namespace plx
