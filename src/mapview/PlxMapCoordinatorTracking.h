#pragma once

// The coordinator's helper for a link dragged from a note: it keeps the rubber band, makes the
// parking spaces follow the drag's end, and parks the link's anchor in the space where the drag
// ends. The rubber band comes from its maker on the first drag and stays for later ones.
//
// Main thread only.

#include <memory>

#include "graphics/SLine.h"
#include "mapview/LinkAnchor.h"
#include "mapview/PlxMapCoordinatorHelper.h"

namespace plx {

namespace platform {
class PEvent;
}

class DC;
class IOverlay;
class IParkingSpace;
class IRubberBand;

class PlxMapCoordinatorTracking : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    ~PlxMapCoordinatorTracking();

    // The window is loaded: the first parking space and the overlay learn of this helper, and
    // the progress bar is hidden.
    void Awake();
    // The overlay forgets this helper.
    void DidClose();
    SPoint MapViewLocation(platform::PEvent const& event) const;
    void TrackLink(SLine const& line, LinkAnchor const& anchor);
    void DontTrackLink();
    // Draws the band (map coordinates) into the overlay exactly over the map.
    void DrawRubberBand(DC* dc, IOverlay& overlay);
    void AddParkingSpace(IParkingSpace* space);
    IRubberBand* RubberBand() const { return rubberBand_.get(); }

private:
    std::unique_ptr<IRubberBand> rubberBand_;
};

}  // namespace plx
