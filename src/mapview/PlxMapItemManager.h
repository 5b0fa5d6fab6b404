#pragma once

// Installs the item views of the notes near the visible rectangle and recycles the others. The
// item views come with their own issue; until then nothing is installed and a recycled record
// just lets go of its controller.
//
// Main thread only.

#include "drawing/SRect.h"
#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapItemManager : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    virtual void ManageViewsForNode(Node* /*parent*/, SRect const& /*port*/) {}
    virtual void Install(LayoutInfo* /*info*/) {}
    virtual void InstallViewIfVisible(LayoutInfo* /*info*/, SRect const& /*port*/) {}
    virtual void Recycle(LayoutInfo* /*info*/) {}
    // The visible rectangle moved.
    virtual void Scrolled() {}
};

}  // namespace plx
