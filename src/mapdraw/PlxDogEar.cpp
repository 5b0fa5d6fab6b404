/*
 * Puts a small paper-coloured square with a diagonal fold on a note's lower right corner. The
 * setters hand over context, bounds and colours beforehand; drawing then asks the same test that
 * callers can use, and also passes over transparent notes.
 */
#include "mapdraw/PlxDogEar.h"

#include <algorithm>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/PlxIconScribe.h"

namespace plx {

bool PlxDogEar::HasDogEar(LayoutInfo const* info) const {
    if (!info || !dc_ || !info->IsValid()) return false;
    return info->HasText() && info->IsRectangular();
}

void PlxDogEar::Draw(LayoutInfo const* info) {
    if (!HasDogEar(info) || info->IsTransparent("Color")) return;
    float const s0 = info->Scale() * 0.25f;
    if (s0 < kSmallest) return;
    double const s = std::min(double(s0), kLargest);
    SRect r = bounds_;
    r.Inset(2, 2);
    double const a = std::clamp(info->GetDouble("Opacity") / 100.0, 0.0, 1.0);
    StDrawingState state(dc_);
    // With bounds ending at x = 100 and a scale of 80, s is 20 and the corner runs from 78 to 98,
    // as the inset has taken 2.
    SRect const corner(r.Right() - s, r.Bottom() - s, r.Right(), r.Bottom());
    SRect paper = corner;
    paper.Inset(1, 1);
    paint::Fill(dc_, paper, PlxIconScribe::Yellowed(info->GetNode()), a);
    paint::Stroke(dc_, frameColour_, a / 3);
    paint::Draw(dc_, corner.Left(), corner.Bottom(), corner.Left(), corner.Top());
    paint::Draw(dc_, corner.Left(), corner.Top(), corner.Right(), corner.Top());
    paint::Stroke(dc_, colour_, a);
    paint::Draw(dc_, corner.Right(), corner.Top(), corner.Left(), corner.Bottom());
}

}  // namespace plx
