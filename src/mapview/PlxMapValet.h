#pragma once

// Keeps the item views in z-order and redraws them. Does nothing until the item views come.
//
// Main thread only.

#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapValet : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    virtual void RestoreItemOrder() {}
    virtual void RestoreItemOrderAfterChange() {}
    void RedrawItems() override {}
};

}  // namespace plx
