#pragma once

// A transparent view kept above the map's item views, in which the map's mouse tracking draws
// the rubber band of a marquee selection, and the window's link tracking the line of a link
// being dragged. It is never hit: clicks pass to what lies beneath.
//
// Main thread only.

#include <utility>

#include "mapview/IMapWindowParts.h"
#include "platform/qt/PView.h"

namespace plx {

class DC;
class PlxOverlayView;

// What draws into the overlay (the map's tracking).
class IOverlayTracking {
public:
    virtual ~IOverlayTracking() = default;
    virtual void DrawRubberBand(DC* dc, PlxOverlayView& overlay) = 0;
};

class PlxOverlayView : public platform::PView, public IOverlay {
public:
    explicit PlxOverlayView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);

    QWidget* HitTest(QPointF const& point) override;
    // Not owned; none draws nothing.
    void SetTracking(IOverlayTracking* tracking) { tracking_ = tracking; }
    IOverlayTracking* Tracking() const { return tracking_; }
    // Logs "overlay is beneath …" for each sibling above the overlay, and "overlay is missing."
    // when the overlay is not among its parent's children.
    void Validate() const;

    // --- IOverlay: the window coordinator's link tracking draws through this. ---
    platform::Responder& AsResponder() override { return *this; }
    // Not owned; the coordinator's part takes itself back (null) before it goes.
    void SetTracking(ILinkTracking* tracking) override { linkTracking_ = tracking; }
    void Validate() override { std::as_const(*this).Validate(); }
    // Shows the overlay while something draws in it, and hides it otherwise.
    void SetNeedsDisplay() override;
    SPoint OriginInMap(PlxMap const& map) const override;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    IOverlayTracking* tracking_ = nullptr;
    ILinkTracking* linkTracking_ = nullptr;
};

}  // namespace plx
