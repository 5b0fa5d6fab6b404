#pragma once

// Follows one click on the widgets of a selected link in the map view. The press clones the
// link's record and hands the clone to the widget that was hit, which calls back here; the map's
// own record is left as it was. The click is a state machine: the press starts the widget's drag,
// the map hands each drag step and the release here, and the release ends it (the clone goes
// with it). Deleting a link is bracketed by the controller's "will" and "did delete links" and
// redraws the map, whether or not the release deleted it; the label redraws the map after its
// drag.
//
// One per map view controller, which owns it. Main thread only.

#include <memory>

#include "drawing/links/ILinkWidgetTracker.h"
#include "drawing/links/LinkWidget.h"

namespace plx {

namespace platform {
class PEvent;
}

class Hypertext;
class LinkInfo;
class LinkWidgetDrag;
class PlxMap;
class PlxMapViewController;

class PlxMapViewLinkWidgetTracker : public ILinkWidgetTracker {
public:
    explicit PlxMapViewLinkWidgetTracker(PlxMapViewController* controller = nullptr);
    ~PlxMapViewLinkWidgetTracker() override;
    PlxMapViewLinkWidgetTracker(PlxMapViewLinkWidgetTracker const&) = delete;
    PlxMapViewLinkWidgetTracker& operator=(PlxMapViewLinkWidgetTracker const&) = delete;

    // The press on the link's record (null: nothing happens). A click still under way ends
    // first, as if released where it was.
    void TrackLinkWidgets(LinkInfo* info, PlxMapViewController* controller);
    // Whether a widget's drag is under way.
    bool IsTracking() const { return drag_ != nullptr; }
    void MouseDragged(platform::PEvent const& event);
    // Ends the click; nothing when none is under way.
    void MouseUp(platform::PEvent const& event);
    // Ends a click the map can no longer finish (its view went), as a release outside.
    void Cancel();

    // --- ILinkWidgetTracker: the hit widget's press, on the clone. ---
    void TrackLinkDeleteWidget(LinkInfo* info) override;
    void TrackLinkInfoWidget(LinkInfo* info) override;
    void TrackLinkLabel(LinkInfo* info) override;
    void TrackLinkSource(LinkInfo* info) override;
    void TrackLinkDestination(LinkInfo* info) override;

    PlxMapViewController* Controller() const { return controller_; }
    PlxMap* MapView() const;
    Hypertext* GetHypertext() const;
    // The clone of the click under way; null outside one.
    LinkInfo* Clone() const { return clone_.get(); }

private:
    void Start(WidgetKind kind, LinkInfo* info);
    void Finish();

    PlxMapViewController* controller_;  // owns this tracker
    std::unique_ptr<LinkInfo> clone_;
    std::unique_ptr<LinkWidgetDrag> drag_;
    bool animationStopped_ = false;
};

}  // namespace plx
