#pragma once

// The link widget of a selected note: a drag from it draws out a new link, whose source is the
// widget's own note whatever the selection holds. The drag lives from press to release in a link
// tracker made fresh on each press, by the maker the part is given (none: a plain tracker).
//
// Main thread only.

#include <memory>

#include "mapdraw/PlxLinkTracker.h"
#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPartLinkWidget : public MapItemPart {
public:
    explicit MapItemPartLinkWidget(MapItemView* item, PlxLinkTracker::Maker trackers = {});

    // Each answers true: the widget takes its whole click.
    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    // The drag's tracker; null before the press and after the release.
    PlxLinkTracker* LinkTracker() const { return linkTracker_.get(); }

    // The window coordinator's tracking part of the map; null without one.
    static ILinkTracking* TrackingOf(PlxMap* map);

private:
    PlxLinkTracker::Maker trackers_;
    std::unique_ptr<PlxLinkTracker> linkTracker_;
};

}  // namespace plx
