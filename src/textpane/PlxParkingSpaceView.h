#pragma once

// A small well where a link dragged out of a note can be dropped to be completed later. While a
// drag passes over it, it lights up; a drop on it holds a new link record from the drag's source
// note and anchor. It holds one parked link at a time, a later one taking its place.
//
// The window keeps it at the bottom left of the map's visible area (StayInCornerOf), above the
// notes and clear of the scroll bars.
//
// Main thread only.

#include <QPointer>

#include <memory>

#include "mapview/IMapWindowParts.h"
#include "model/LinkRecord.h"
#include "platform/qt/PView.h"

namespace plx {

class PlxParkingSpaceView : public platform::PView, public IParkingSpace {
public:
    static constexpr int kSide = 24;
    // From the corner of the area it keeps to.
    static constexpr int kInset = 6;

    explicit PlxParkingSpaceView(QWidget* parent = nullptr);
    ~PlxParkingSpaceView() override;

    platform::Responder& AsResponder() override { return *this; }
    // The coordinator's tracking part drags links into it; held weakly, through its coordinator.
    void ForCoordinator(ILinkTracking* tracking) override;
    // Null once the coordinator has gone.
    ILinkTracking* Tracking() const;

    // Points are the map's (null: the window's).
    void TrackLink(SPoint const& point, PlxMap* map) override;
    bool HitBy(SPoint const& point, PlxMap* map) const override;
    void ParkLinkAnchor(LinkAnchor const& anchor, SPoint const& point, PlxMap* map) override;
    // Holds a copy of the record (none: nothing changes) and shows its popup.
    void Park(LinkRecord const* record);

    bool IsHighlighted() const { return highlighted_; }
    // The parked link, or null.
    LinkRecord const* Parked() const { return parked_.get(); }

    // Keeps this view at the bottom-left corner of `area` (a widget whose parent is this view's
    // parent, or a descendant of it), following it as it resizes.
    void StayInCornerOf(QWidget* area);

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetHighlighted(bool highlighted);
    void PlaceInCorner();
    // STAND-IN: a parked link has no popup of its own yet; the well shows that it holds one.
    void ShowPopup() {}

    ILinkTracking* tracking_ = nullptr;  // not owned: its coordinator's
    std::weak_ptr<void> trackingLife_;
    std::unique_ptr<LinkRecord> parked_;
    bool highlighted_ = false;
    QPointer<QWidget> area_;  // a sibling or its descendant
};

}  // namespace plx
