#pragma once

// Marks the current drop target. Does nothing until drops come.
//
// Main thread only.

#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapHighlighter : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    virtual void Detach() { SetMapView(nullptr); }
};

}  // namespace plx
