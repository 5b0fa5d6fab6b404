/*
 * Paints a gauge as a faint full circle, the value's arc on top of it and two short ticks for the
 * target. Draw checks the size and calls Scale before DrawSelf, which cuts the ring's square out
 * of PieRect and passes it to both drawing steps. Arc and ticks use the same angle formula, so a
 * change to one needs the same change in the other.
 */
#include "mapdraw/RingPlot.h"

#include <cmath>
#include <numbers>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"

namespace plx {

namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kTrackAlpha = 0.2;
constexpr double kRingInset = 2.0;

}  // namespace

void RingPlot::Draw(DC* dc) {
    // Written as a negated comparison so that a height that is not a number is turned away too.
    if (!dc || !(rect_.Height() > 5)) return;
    StDrawingState state(dc);
    Scale();
    DrawSelf(dc);
}

void RingPlot::DrawSelf(DC* dc) {
    StDrawingState state(dc);
    SRect ring = PieRect();
    ring.Inset(kRingInset, kRingInset);
    DrawSimpleRing(dc, ring);
    DrawRingTarget(dc, ring);
}

void RingPlot::DrawSimpleRing(DC* dc, SRect const& rect) {
    double const pen = PenWidth(rect);
    SRect r = rect;
    // The stroke stays inside the given square.
    r.Inset(pen / 2, pen / 2);
    dc->PenSize(pen);
    dc->LineCap(platform::LineCap::Round);
    PColor track = plotColour_;
    track.SetAlpha(kTrackAlpha);
    paint::Stroke(dc, track);
    paint::FrameOval(dc, r);
    paint::Stroke(dc, plotColour_);
    // Both ends start from the half turn: a ratio of 0.5 runs from 1.5 pi to 0.5 pi, and 0 leaves
    // them together.
    paint::FrameRing(dc, r, kHalfTurn + kHalfTurn * barRatio_, kHalfTurn - kHalfTurn * barRatio_,
                     ArcDirection::Clockwise);
}

void RingPlot::DrawRingTarget(DC* dc, SRect const& rect) {
    if (!(target_ > 0)) return;
    StDrawingState state(dc);
    SRect r = rect;
    // Half the ring's line width in.
    r.Inset(rect.Width() / 20, rect.Width() / 20);
    dc->PenSize(1.0);
    paint::Stroke(dc, record_->GetColor("PlotBackgroundColor"));
    double const radius = r.Width() / 2;
    // In a square 100 wide the radius is 45 and the reach 4.5, so a tick spans 40.5 to 49.5.
    double const reach = radius / 10;
    SPoint const c = r.Center();
    for (double angle :
         {kHalfTurn - kHalfTurn * targetHeight_, kHalfTurn + kHalfTurn * targetHeight_}) {
        double const dx = std::cos(angle);
        double const dy = std::sin(angle);
        paint::Draw(dc, c.x + (radius - reach) * dx, c.y + (radius - reach) * dy,
                    c.x + (radius + reach) * dx, c.y + (radius + reach) * dy);
    }
}

}  // namespace plx
