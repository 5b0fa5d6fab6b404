#pragma once

// A transparent view kept above the map's item views, in which the map's mouse tracking draws
// the rubber band of a marquee selection. It is never hit: clicks pass to what lies beneath.
//
// Main thread only.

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

class PlxOverlayView : public platform::PView {
public:
    explicit PlxOverlayView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);

    QWidget* HitTest(QPointF const& point) override;
    // Not owned; none draws nothing.
    void SetTracking(IOverlayTracking* tracking) { tracking_ = tracking; }
    IOverlayTracking* Tracking() const { return tracking_; }
    // Logs "overlay is beneath …" for each sibling above the overlay, and "overlay is missing."
    // when the overlay is not among its parent's children.
    void Validate() const;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    IOverlayTracking* tracking_ = nullptr;
};

}  // namespace plx
