#pragma once

// Where a tracked link widget reports: the map view's interaction layer follows the mouse from
// there. Each call hands over the record whose widget was pressed (the caller keeps it).
//
// Main thread only.

namespace plx {

class LinkInfo;

class ILinkWidgetTracker {
public:
    virtual ~ILinkWidgetTracker() = default;

    virtual void TrackLinkDeleteWidget(LinkInfo* info) = 0;
    virtual void TrackLinkInfoWidget(LinkInfo* info) = 0;
    virtual void TrackLinkLabel(LinkInfo* info) = 0;
    virtual void TrackLinkSource(LinkInfo* info) = 0;
    virtual void TrackLinkDestination(LinkInfo* info) = 0;
};

}  // namespace plx
