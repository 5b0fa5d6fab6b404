/*
 * Builds an arrowhead as a polygon of four corners with a notched back, and draws it filled, as
 * two lines, or as a ball fitted between the same corners. The drawing methods compute the corners
 * on first use, and later draws reuse them.
 */
#include "drawing/links/Arrow.h"

#include <cmath>

#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"

namespace plx {

Arrow::Arrow(double theta, SPoint const& tip, int size)
    : theta_(theta),
      spread_(size < 10 ? kWideSpread : kNarrowSpread),
      size_(double(size)),
      tip_(tip),
      polygon_(std::make_unique<SPolygon>()) {}

// For size 10 at theta 0 with the tip at (0, 0), the barb length is 12: the notch falls at (-10,
// 0) and the barbs at about (-11.6, 3.1) and (-11.6, -3.1).
void Arrow::Init() {
    double const barb = 1.2 * size_;
    cornerX_[0] = tip_.x;
    cornerY_[0] = tip_.y;
    cornerX_[1] = tip_.x - barb * std::cos(theta_ - spread_);
    cornerY_[1] = tip_.y - barb * std::sin(theta_ - spread_);
    cornerX_[2] = tip_.x - size_ * std::cos(theta_);
    cornerY_[2] = tip_.y - size_ * std::sin(theta_);
    cornerX_[3] = tip_.x - barb * std::cos(theta_ + spread_);
    cornerY_[3] = tip_.y - barb * std::sin(theta_ + spread_);
    for (int i = 0; i < 4; ++i) polygon_->Add(Corner(i));
    initialised_ = true;
}

void Arrow::Draw(DC* dc) {
    EnsureInit();
    polygon_->Paint(dc);
}

void Arrow::Sketch(DC* dc) {
    EnsureInit();
    paint::Draw(dc, tip_, Corner(1));
    paint::Draw(dc, tip_, Corner(3));
}

void Arrow::SetTheta(double spread) {
    spread_ = spread;
    // Init appends its corners, so the old ones must go first.
    polygon_->clear();
    Init();
}

void RoundArrow::Draw(DC* dc) {
    EnsureInit();
    SPoint const m = (Corner(1) + Corner(2)) / 2;
    SPoint const c = (m + Tip()) / 2;
    double const r = c.DistanceTo(m);
    SRect ball(c, c);
    ball.Inflate(r, r);
    StDrawingState state(dc);
    paint::ClipOval(dc, ball);
    Gradient::RadialForControl(dc, ball);
    paint::Stroke(dc, PColor::Black());
    paint::FrameOval(dc, ball);
}

}  // namespace plx
