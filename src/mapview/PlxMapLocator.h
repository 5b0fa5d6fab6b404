#pragma once

// Finds the note under a point of the map view among the shown container's notes. The map
// interaction's locator fills it in; until then it finds nothing.
//
// Main thread only.

#include "drawing/SPoint.h"
#include "mapview/PlxMapHelper.h"
#include "model/NodeVector.h"

namespace plx {

class PlxMapLocator : public PlxMapHelper {
public:
    PlxMapLocator(PlxMap* map, Node* container) : PlxMapHelper(map), container_(container) {}

    void SetOnlyContainers(bool only) { onlyContainers_ = only; }
    bool OnlyContainers() const { return onlyContainers_; }
    Node* Container() const { return container_; }

    virtual Node* NodeAtScreen(SPoint const& /*point*/, NodeVector const& /*excluding*/) {
        return nullptr;
    }
    virtual Node* LinkableNodeAtScreen(SPoint const& /*point*/, Node const* /*excluding*/) {
        return nullptr;
    }
    virtual Node* NodeAtMapPosition(SPoint const& /*point*/, NodeVector const& /*excluding*/) {
        return nullptr;
    }

private:
    Node* container_;
    bool onlyContainers_ = false;
};

}  // namespace plx
