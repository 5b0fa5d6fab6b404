#pragma once

// The view pane: switches the window's one map view between the map, outline, chart, treemap and
// timeline views (the attribute browser is the browser part's), and passes the document, the
// selection and closing on to it. Closing may come twice (the coordinator's closing, then its
// end); the second finds the map view closed already.
//
// Main thread only.

#include "windows/coordinator/PlxMapCoordinatorParts.h"

namespace plx {

class PlxMapCoordinatorViewPane : public IMapCoordinatorViewPane {
public:
    using IMapCoordinatorViewPane::IMapCoordinatorViewPane;

    // The map's own scroll position of the container comes back.
    void BecomeMap();
    // The state is put back whole: policies made again, laid out, scrolled to where it was.
    void BecomeOutline();
    // Each starts at the origin.
    void BecomeChart();
    void BecomeTreemap();
    void BecomeTimeline();
    // The browser shows the tab's notes in place of the map view.
    void BecomeAttributeBrowser();

    // Only a different document reaches the map view.
    void SetDocument(Hypertext* document) override;
    void DidChangeSelection() override;
    void WillClose() override;
};

}  // namespace plx
