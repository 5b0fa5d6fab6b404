#pragma once

// Converts between the map view's three coordinate systems and finds the note under a point.
// Window points are those of events; view points are the map view's own (layout frames and the
// visible rectangle are in them); map points are the notes' Xpos and Ypos, in map units. A map
// point and a view point differ by the zoom factor and by the offset, the view position of map
// point (0, 0), which the map view sets each time it places itself.
//
// A zoom factor of 0 (a container not yet repaired) converts as the standard 32, so that no
// conversion divides by zero.
//
// Main thread only.

#include <memory>

#include "graphics/SPoint.h"
#include "mapview/PlxMapHelper.h"
#include "model/NodeVector.h"

namespace plx {

namespace platform {
class PEvent;
}

class PlxMapLocator;

class PlxMapGeometry : public PlxMapHelper {
public:
    explicit PlxMapGeometry(PlxMap& map) : PlxMapHelper(map) {}

    SPoint Offset() const { return offset_; }
    void SetOffset(SPoint const& offset) { offset_ = offset; }

    // The event's window location in view coordinates.
    virtual SPoint LocalPointFor(platform::PEvent const& event) const;
    virtual SPoint MapPointFor(SPoint const& viewPoint) const;
    virtual SPoint MapPointForWindow(SPoint const& windowPoint) const;
    virtual SPoint ScreenPointFor(SPoint const& mapPoint) const;

    // Outside the visible rectangle.
    virtual bool NotInView(SPoint const& viewPoint) const;
    // A new locator for the map view and its shown container, every call.
    virtual std::unique_ptr<PlxMapLocator> CreateLocator() const;
    // The container a dragged note would go into at the point: the first child of the shown
    // container, in child order, that can take children and whose map rectangle the point hits,
    // among the children whose frames the map shows at the point (the map's index of the frames
    // as the last layout pass left them); every child is asked when the map keeps no index.
    virtual Node* PotentialContainerAt(SPoint const& mapPoint, NodeVector const& excluding) const;
    virtual Node* NodeAtScreen(SPoint const& viewPoint, NodeVector const& excluding) const;
    virtual Node* LinkableNodeAtScreen(SPoint const& viewPoint, Node const* excluding) const;

private:
    // The map view's factor, 32 for 0.
    double Factor() const;

    SPoint offset_;
};

}  // namespace plx
