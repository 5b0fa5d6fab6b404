#pragma once

// STAND-IN: replaced by PlxMapCoordinatorViewState
// Applying a view state to the window, for the map's share: item views go into the map view in
// front of those there, and the backdrop, the hints and the breadcrumb bar follow the shown
// container.

#include "mapview/PlxMapCoordinatorParts.h"

namespace plx {

class PlxMapCoordinatorViewState : public IMapCoordinatorViewState {
public:
    using IMapCoordinatorViewState::IMapCoordinatorViewState;
    void AddMapItem(IItemView& view) override;
    void DidSetParent(Node* container) override;
};

}  // namespace plx
