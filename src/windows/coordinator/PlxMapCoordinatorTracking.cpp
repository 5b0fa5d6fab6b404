/*
 * Follows a link while it is dragged from a note, and offers its anchor to the parking spaces when
 * the drag ends. Awake makes this helper known to the overlay and the first parking space, and
 * DidClose withdraws it from the overlay. In between, TrackLink updates the rubber band for each
 * step of the drag, DrawRubberBand paints it in the overlay's coordinates, and DontTrackLink parks
 * the anchor and stops the band.
 */
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

#include "drawing/paint/QtGeometry.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxProgressBarView.h"
#include "platform/qt/PEvent.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {

PlxMapCoordinatorTracking::~PlxMapCoordinatorTracking() = default;

void PlxMapCoordinatorTracking::Awake() {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    if (IParkingSpace* space = coordinator->ParkingSpace()) space->ForCoordinator(this);
    if (IOverlay* overlay = coordinator->Overlay()) overlay->SetTracking(this);
    if (PlxProgressBarView* bar = coordinator->ProgressBarView()) bar->Hide();
}

void PlxMapCoordinatorTracking::DidClose() {
    PlxMapCoordinator* coordinator = Coordinator();
    if (IOverlay* overlay = coordinator ? coordinator->Overlay() : nullptr)
        overlay->SetTracking(nullptr);
}

SPoint PlxMapCoordinatorTracking::MapViewLocation(platform::PEvent const& event) const {
    PlxMap* map = MapView();
    QPointF const window = event.LocationInWindow();
    // Without a map view the point stays in window coordinates.
    return map ? map->ConvertWindowPoint(SPoint(window.x(), window.y()))
               : SPoint(window.x(), window.y());
}

void PlxMapCoordinatorTracking::TrackLink(SLine const& line, LinkAnchor const& anchor) {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    // When the maker gives no band, this step of the drag does nothing and the next one asks
    // again.
    if (!rubberBand_) rubberBand_ = coordinator->MakeRubberBand();
    if (!rubberBand_) return;
    // The band gets its range and anchor before TrackLinkFrom below hands it the source and the
    // line.
    rubberBand_->SetRange(anchor.Span());
    rubberBand_->SetAnchor(anchor);
    SPoint const end = line.EndPoint();
    PlxMap* map = MapView();
    for (IParkingSpace* space : {coordinator->ParkingSpace(), coordinator->ParkingSpace2()})
        if (space) space->TrackLink(end, map);
    rubberBand_->TrackLinkFrom(anchor.Source(), line);
    if (IOverlay* overlay = coordinator->Overlay()) {
        overlay->Validate();
        overlay->SetNeedsDisplay();
    }
}

void PlxMapCoordinatorTracking::DontTrackLink() {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    if (rubberBand_) {
        // The end point, the source and the anchor are read from the band before DontTrack ends
        // its tracking. Without a link source nothing is parked; otherwise a space receives the
        // anchor only when the end point hits it.
        SPoint const end = rubberBand_->Line().EndPoint();
        PlxMap* map = MapView();
        if (rubberBand_->LinkSource()) {
            for (IParkingSpace* space : {coordinator->ParkingSpace(), coordinator->ParkingSpace2()})
                if (space && space->HitBy(end, map))
                    space->ParkLinkAnchor(rubberBand_->Anchor(), end, map);
        }
        rubberBand_->DontTrack();
    }
    if (IOverlay* overlay = coordinator->Overlay()) overlay->SetNeedsDisplay();
}

void PlxMapCoordinatorTracking::DrawRubberBand(DC* dc, IOverlay& overlay) {
    if (!rubberBand_) return;
    PlxMap* map = MapView();
    SPoint const scroll = map ? map->ScrollPos() : SPoint();
    // The scroll position in the overlay's coordinates, less itself: how far the overlay's
    // origin lies from the map's.
    SPoint const inOverlay = map ? scroll - overlay.OriginInMap(*map) : scroll;
    // What remains is the overlay's origin with its sign turned, whatever the scroll position.
    // With the origin at (30, 40) in the map and a scroll of (100, 200), inOverlay is (70, 160)
    // and the offset (-30, -40). Without a map the offset is zero.
    rubberBand_->Draw(dc, inOverlay - scroll);
}

void PlxMapCoordinatorTracking::AddParkingSpace(IParkingSpace* space) {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    // Null is passed on as well and clears the second space; only a real space is told of this
    // helper.
    coordinator->SetParkingSpace2(space);
    if (space) space->ForCoordinator(this);
}

}  // namespace plx
