/*
 * Lines up an edge or centre of the moving note with the same line of a neighbour. Each concrete
 * class names its index question in IndexQuery, which FindTarget runs through NearestNeighbor once
 * the tolerance is set. PreferredPosition then changes one coordinate of a drag and leaves the
 * other as proposed, the Adjust methods move a single edge on a resize, and DoDraw joins the two
 * notes along the shared line.
 */
#include "mapinteraction/EdgeKibbitzer.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/SLineDrawing.h"
#include "mapview/PlxNodeQuadTree.h"

namespace plx {

LayoutInfo* EdgeKibbitzer::FindTarget() {
    // The tolerance goes into the index before the question is asked; without it there is no
    // target.
    if (!UsingGuides() || !SetTolerance(SnapDistance())) return nullptr;
    return NearestNeighbor();
}

LayoutInfo* CenterKibbitzer::FindTarget() {
    if (!UsingGuides() || !SetTolerance(SnapDistance())) return nullptr;
    return NearestNeighbor();
}

// --- Top ---

Kibbitzer::Query TopKibbitzer::IndexQuery() const {
    return &PlxNodeQuadTree::NodeWithTopEdgeNearestTo;
}

SPoint TopKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(p.x, TargetBodyFrame().Top());
}

void TopKibbitzer::AdjustTopEdge() { MoveTopEdgeTo(TargetBodyFrame().Top()); }

void TopKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    paint::Draw(dc, d.Center().x, t.Top(), t.Center().x, t.Top());
}

// --- Bottom ---

Kibbitzer::Query BottomKibbitzer::IndexQuery() const {
    return &PlxNodeQuadTree::NodeWithBottomEdgeNearestTo;
}

// The position names the top edge, so the height comes off: a target bottom of 200 and a height of
// 40 give 160.
SPoint BottomKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(p.x, TargetBodyFrame().Bottom() - DraggingBodyFrame().Height());
}

void BottomKibbitzer::AdjustBottomEdge() { MoveBottomEdgeTo(TargetBodyFrame().Bottom()); }

void BottomKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    paint::Draw(dc, d.Center().x, t.Bottom(), t.Center().x, t.Bottom());
}

// --- Left ---

Kibbitzer::Query LeftKibbitzer::IndexQuery() const {
    return &PlxNodeQuadTree::NodeWithLeftEdgeNearestTo;
}

SPoint LeftKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Left(), p.y);
}

void LeftKibbitzer::AdjustLeftEdge() { MoveLeftEdgeTo(TargetBodyFrame().Left()); }

void LeftKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    // The line stands on the target's left edge and runs between the heights of the two centres.
    paint::Draw(dc, t.Left(), d.Center().y, t.Left(), t.Center().y);
}

// --- Right ---

Kibbitzer::Query RightKibbitzer::IndexQuery() const {
    return &PlxNodeQuadTree::NodeWithRightEdgeNearestTo;
}

// As for the bottom edge, the note's own size comes off, here its width.
SPoint RightKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Right() - DraggingBodyFrame().Width(), p.y);
}

void RightKibbitzer::AdjustRightEdge() { MoveRightEdgeTo(TargetBodyFrame().Right()); }

void RightKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    paint::Draw(dc, t.Right(), d.Center().y, t.Right(), t.Center().y);
}

// --- Centres ---

Kibbitzer::Query HorizontalCenterKibbitzer::IndexQuery() const {
    return &PlxNodeQuadTree::NodeWithHorizontalCenterNearestTo;
}

// Moves the proposed x by the gap between the two centres: centres at 150 and 140 turn a proposed
// 100 into 110.
SPoint HorizontalCenterKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(p.x + (TargetBodyFrame().Center().x - DraggingBodyFrame().Center().x), p.y);
}

void HorizontalCenterKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    paint::Draw(dc, t.Center().x, d.Center().y, t.Center().x, t.Center().y);
}

Kibbitzer::Query VerticalCenterKibbitzer::IndexQuery() const {
    return &PlxNodeQuadTree::NodeWithVerticalCenterNearestTo;
}

// Unlike the horizontal case, this ignores the proposed y and builds the top from the target's
// centre. The height attribute is in map units: 2 at scale 32 with a centre at 200 gives 200 - 32
// = 168.
SPoint VerticalCenterKibbitzer::PreferredPosition(SPoint const& p) {
    double const height = Dragging()->GetDouble("Height");
    return SPoint(p.x, TargetBodyFrame().Center().y - 0.5 * height * Scale());
}

void VerticalCenterKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    paint::Draw(dc, t.Center().x, t.Center().y, d.Center().x, t.Center().y);
}

}  // namespace plx
