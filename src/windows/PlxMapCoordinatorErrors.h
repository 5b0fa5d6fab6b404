#pragma once

// STAND-IN: replaced by PlxMapCoordinatorErrors
// The document's error list; nothing is listed until the window's error pane comes.

#include "mapview/PlxMapCoordinatorParts.h"

namespace plx {

class PlxMapCoordinatorErrors : public IMapCoordinatorErrors {
public:
    using IMapCoordinatorErrors::IMapCoordinatorErrors;
};

}  // namespace plx
