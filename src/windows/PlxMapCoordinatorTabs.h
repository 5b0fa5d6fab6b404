#pragma once

// STAND-IN: replaced by PlxMapCoordinatorTabs
// The window's tabs: until the tab bar comes, one tab, whose scroll position is the map view's.

#include "mapview/PlxMapCoordinatorParts.h"

namespace plx {

class PlxMapCoordinatorTabs : public IMapCoordinatorTabs {
public:
    using IMapCoordinatorTabs::IMapCoordinatorTabs;
    SPoint CurrentScrollPosition() const override;
};

}  // namespace plx
