#pragma once

// STAND-IN: replaced by PlxMapCoordinatorViewPane
// The view pane, for the map's share: the map view shows the window's document and closes with
// the window.

#include "mapview/PlxMapCoordinatorParts.h"

namespace plx {

class PlxMapCoordinatorViewPane : public IMapCoordinatorViewPane {
public:
    using IMapCoordinatorViewPane::IMapCoordinatorViewPane;
    void SetDocument(Hypertext* document) override;
    void WillClose() override;
};

}  // namespace plx
