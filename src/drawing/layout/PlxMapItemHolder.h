#pragma once

// The host view as the keeper of item views: a layout policy hands unused ones back and asks for
// new ones. A host that holds item views is a map view too, so a policy keeps one pointer.
//
// Main thread only.

#include "drawing/layout/PlxMapView.h"

namespace plx {

class LayoutInfo;

class PlxMapItemHolder : public PlxMapView {
public:
    // Takes the record's item view out of the host and gives its controller back to the
    // recycling pool.
    virtual void RecycleView(LayoutInfo* info) = 0;
    // Installs an item view for the record when its note lies near the visible part of the host.
    virtual void InstallViewIfVisible(LayoutInfo* info) = 0;
};

}  // namespace plx
