/*
 * Finds a neighbour at the wanted spacing on one side of the dragged note, and gives the position,
 * the edge and the guide that go with it. FindTarget holds the common search; each side supplies
 * the index query and the signed gap that the search tests. Gaps are measured in map units on
 * layout records, while positions, edges and arrows use body frames, so there the spacing is
 * multiplied by Scale(). The touching kinds inherit search and placement and replace only the
 * drawing.
 */
#include "mapinteraction/SpacingKibbitzer.h"

#include <algorithm>

#include "drawing/layout/LayoutInfo.h"
#include "mapview/EdgeMatcher.h"
#include "mapview/PlxNodeQuadTree.h"

namespace plx {

namespace {

double CandidateValue(LayoutInfo const* info, char const* name) { return info->GetDouble(name); }

}  // namespace

LayoutInfo* SpacingKibbitzer::FindTarget() {
    // The tolerance reaches as far as the widest gap TooFarFrom accepts; a smaller one could hide
    // a neighbour that fits.
    if (!UsingGuides() || !SetTolerance(SnapDistance() + spacing_)) return nullptr;
    LayoutInfo* candidate = NearestNeighbor();
    if (!candidate || TooFarFrom(candidate)) return nullptr;
    return candidate;
}

double SpacingKibbitzer::DistanceTo(LayoutInfo const* /*info*/) const { return EdgeMatcher::kFar; }

// With spacing 0.5 and a snap distance of 0.125, gaps from 0.375 to 0.625 pass. Comparisons with
// NaN are false, so only the negated test turns it away.
bool SpacingKibbitzer::TooFarFrom(LayoutInfo const* info) const {
    double const gap = DistanceTo(info);
    double const snap = SnapDistance();
    // Written so that a gap that is not a number is too far.
    return !(gap >= spacing_ - snap && gap <= spacing_ + snap);
}

// Without a dragged record every attribute reads 0, as for a note of no size at the origin.
double SpacingKibbitzer::Dragged(char const* name) const {
    return Dragging() ? Dragging()->GetDouble(name) : 0.0;
}

// --- Left ---

LayoutInfo* LeftSpacingKibbitzer::NearestNeighbor() {
    return IndexNeighbor(&PlxNodeQuadTree::NodeToLeftOf);
}

// A neighbour at 2 with width 3 ends at 5, so a note at 5.5 has a gap of 0.5; an overlap gives a
// negative gap.
double LeftSpacingKibbitzer::DistanceTo(LayoutInfo const* c) const {
    return Dragged("Xpos") - (CandidateValue(c, "Xpos") + CandidateValue(c, "Width"));
}

SPoint LeftSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Right() + Spacing() * Scale(), p.y);
}

void LeftSpacingKibbitzer::AdjustLeftEdge() {
    MoveLeftEdgeTo(TargetBodyFrame().Right() + Spacing() * Scale());
}

void LeftSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    // The arrow stops at the note's edge or at the full spacing, whichever comes first from the
    // neighbour.
    HorizontalArrow(dc, ArrowY(d), t.Right(), std::min(d.Left(), t.Right() + Spacing() * Scale()));
}

// --- Right ---

LayoutInfo* RightSpacingKibbitzer::NearestNeighbor() {
    return IndexNeighbor(&PlxNodeQuadTree::NodeToRightOf);
}

double RightSpacingKibbitzer::DistanceTo(LayoutInfo const* c) const {
    return CandidateValue(c, "Xpos") - (Dragged("Xpos") + Dragged("Width"));
}

SPoint RightSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    // The answer is the note's left edge, so its width comes off too: target at 300, spacing 16
    // and width 100 give 184, which puts the right edge at 284.
    return SPoint(TargetBodyFrame().Left() - Spacing() * Scale() - DraggingBodyFrame().Width(),
                  p.y);
}

void RightSpacingKibbitzer::AdjustRightEdge() {
    // A resize places the right edge itself, so the width plays no part here.
    MoveRightEdgeTo(TargetBodyFrame().Left() - Spacing() * Scale());
}

void RightSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    HorizontalArrow(dc, ArrowY(d), t.Left() - Spacing() * Scale(), std::max(d.Right(), t.Left()));
}

// --- Top ---

LayoutInfo* TopSpacingKibbitzer::NearestNeighbor() {
    return IndexNeighbor(&PlxNodeQuadTree::NodeAbove);
}

double TopSpacingKibbitzer::DistanceTo(LayoutInfo const* c) const {
    // Y grows downwards, so the neighbour's lower edge is Ypos plus Height.
    return Dragged("Ypos") - (CandidateValue(c, "Ypos") + CandidateValue(c, "Height"));
}

SPoint TopSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(p.x, TargetBodyFrame().Bottom() + Spacing() * Scale());
}

void TopSpacingKibbitzer::AdjustTopEdge() {
    MoveTopEdgeTo(TargetBodyFrame().Bottom() + Spacing() * Scale());
}

void TopSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    VerticalArrow(dc, ArrowX(d), t.Bottom(), std::min(d.Top(), t.Bottom() + Spacing() * Scale()));
}

// --- Bottom ---

LayoutInfo* BottomSpacingKibbitzer::NearestNeighbor() {
    return IndexNeighbor(&PlxNodeQuadTree::NodeBelow);
}

double BottomSpacingKibbitzer::DistanceTo(LayoutInfo const* c) const {
    return CandidateValue(c, "Ypos") - (Dragged("Ypos") + Dragged("Height"));
}

SPoint BottomSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    // The height comes off because the answer is the note's top: 400 - 16 - 60 = 324.
    return SPoint(p.x,
                  TargetBodyFrame().Top() - Spacing() * Scale() - DraggingBodyFrame().Height());
}

void BottomSpacingKibbitzer::AdjustBottomEdge() {
    MoveBottomEdgeTo(TargetBodyFrame().Top() - Spacing() * Scale());
}

void BottomSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    VerticalArrow(dc, ArrowX(d), d.Bottom(), std::max(t.Top(), d.Bottom() + Spacing() * Scale()));
}

// --- Touching ---

namespace {

struct GrownFrames {
    SRect d, t;
};

// The frames come by value, so growing them leaves the caller's alone. The larger amount runs
// along the facing edges and makes the bars overrun the corners.
GrownFrames GrowFacingFrames(SRect d, SRect t, double dx, double dy) {
    d.Inflate(dx, dy);
    t.Inflate(dx, dy);
    return {d, t};
}

}  // namespace

void LeftTouchingKibbitzer::DoDraw(DC* dc) {
    GrownFrames const g = GrowFacingFrames(DraggingBodyFrame(), TargetBodyFrame(), 2, 12);
    VerticalContactBar(dc, g.d.TopLeft(), g.d.BotLeft());
    VerticalContactBar(dc, g.t.TopRight(), g.t.BotRight());
}

void RightTouchingKibbitzer::DoDraw(DC* dc) {
    GrownFrames const g = GrowFacingFrames(DraggingBodyFrame(), TargetBodyFrame(), 2, 12);
    VerticalContactBar(dc, g.d.TopRight(), g.d.BotRight());
    VerticalContactBar(dc, g.t.TopLeft(), g.t.BotLeft());
}

void TopTouchingKibbitzer::DoDraw(DC* dc) {
    // The amounts swap places here because the facing edges run horizontally.
    GrownFrames const g = GrowFacingFrames(DraggingBodyFrame(), TargetBodyFrame(), 12, 2);
    HorizontalContactBar(dc, g.d.TopLeft(), g.d.TopRight());
    HorizontalContactBar(dc, g.t.BotLeft(), g.t.BotRight());
}

void BottomTouchingKibbitzer::DoDraw(DC* dc) {
    GrownFrames const g = GrowFacingFrames(DraggingBodyFrame(), TargetBodyFrame(), 12, 2);
    HorizontalContactBar(dc, g.d.BotLeft(), g.d.BotRight());
    HorizontalContactBar(dc, g.t.TopLeft(), g.t.TopRight());
}

}  // namespace plx
