#pragma once

// The coordinator's helper for a link dragged from a note: it keeps the rubber band, makes the
// parking spaces follow the drag's end, and parks the link's anchor in the space where the drag
// ends. The rubber band comes from its maker on the first drag and stays for later ones.
//
// Main thread only.

#include <memory>

#include "graphics/SLine.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/LinkAnchor.h"
#include "windows/coordinator/PlxMapCoordinatorHelper.h"

namespace plx {

class PlxMapCoordinatorTracking : public PlxMapCoordinatorHelper, public ILinkTracking {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;
    ~PlxMapCoordinatorTracking() override;

    // The window is loaded: the first parking space and the overlay learn of this helper, and
    // the progress bar is hidden.
    void Awake();
    // The overlay forgets this helper.
    void DidClose();
    void AddParkingSpace(IParkingSpace* space);

    // --- ILinkTracking. ---
    std::weak_ptr<void> Life() const override { return CoordinatorLife(); }
    Node* SourceNote() const override { return SelectedNote(); }
    PlxMap* Linkable() const override { return MapView(); }
    SPoint MapViewLocation(platform::PEvent const& event) const override;
    void TrackLink(SLine const& line, LinkAnchor const& anchor) override;
    void DontTrackLink() override;
    void DrawRubberBand(DC* dc, IOverlay& overlay) override;
    IRubberBand* RubberBand() const override { return rubberBand_.get(); }

private:
    std::unique_ptr<IRubberBand> rubberBand_;
};

}  // namespace plx
