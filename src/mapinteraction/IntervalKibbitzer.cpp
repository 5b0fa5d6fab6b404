/*
 * Finds gaps that match, by two searches, and turns them into guides and exact positions. One
 * search weighs pairs of notes to the left and right of the moving note; the other steps from the
 * moving note to its target and on to a third note, with the direction supplied by the subclass.
 * Both leave the gap in Spacing, in map units, and the snap, resize and drawing methods multiply
 * it by Scale for view coordinates. They therefore rely on a successful FindTarget just before
 * them.
 */
#include "mapinteraction/IntervalKibbitzer.h"

#include <algorithm>
#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/SLineDrawing.h"
#include "mapview/PlxNodeQuadTree.h"

namespace plx {

// --- Between two neighbours ---

LayoutInfo* HorizontalSpacingKibbitzer::FindTarget() {
    // Cleared first, so that a failed search leaves no earlier right neighbour for DoDraw.
    right_ = nullptr;
    PlxNodeQuadTree* index = QuadTree();
    if (!UsingGuides() || !index || !Dragging()) return nullptr;
    index->SetMinimumDistance(kReach);
    SRect const r = Dragging()->MapRect();
    NodeVector const lefts = index->NodesWithinToLeftOf(kReach, r.TopLeft());
    NodeVector const rights = index->NodesWithinToRightOf(kReach, r.TopRight());
    double const x = Dragging()->GetDouble("Xpos");
    double const right = x + Dragging()->GetDouble("Width");
    double const snap = SnapDistance();
    for (Node* l : lefts) {
        LayoutInfo* left = InfoFor(l);
        // The moving note can turn up in the index's answers and must not be its own neighbour.
        if (!left || left->GetNode() == Dragging()->GetNode()) continue;
        for (Node* q : rights) {
            LayoutInfo* other = InfoFor(q);
            if (!other || other->GetNode() == Dragging()->GetNode()) continue;
            double const leftGap = x - (left->GetDouble("Xpos") + left->GetDouble("Width"));
            double const rightGap = other->GetDouble("Xpos") - right;
            // The first pair that fits wins, not the closest match. At scale 32 the snap distance
            // is 0.3125, so gaps of 10 and 10.25 fit and the spacing becomes 10.125.
            if (std::fabs(leftGap - rightGap) <= snap) {
                SetSpacing((leftGap + rightGap) / 2);
                right_ = other;
                return left;
            }
        }
    }
    return nullptr;
}

SPoint HorizontalSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Right() + Spacing() * Scale(), p.y);
}

void HorizontalSpacingKibbitzer::DoDraw(DC* dc) {
    // Draw has checked the target only; the right neighbour is this class's own and is checked
    // here.
    if (!right_ || !Dragging()) return;
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame(), q = right_->BodyFrame();
    double const y = ArrowY(d);
    HorizontalArrow(dc, y, t.Right(), d.Left());
    HorizontalArrow(dc, y, d.Right(), q.Left());
    paint::Draw(dc, t.Right(), y, t.Right(), t.Center().y);
    paint::Draw(dc, q.Left(), y, q.Left(), q.Center().y);
}

// --- Rows of three ---

LayoutInfo* IntervalKibbitzer::FindTarget() {
    SetOther(nullptr);
    if (!UsingGuides() || !SetTolerance(kTolerance)) return nullptr;
    // Target and other are stored as they are found, because HasTarget and IsEquallySpaced read
    // them from the object. A missing moving note ends in a null target, since FindNeighbor
    // answers null for a null record.
    SetTarget(FindNeighbor(Dragging()));
    if (Target() && !Target()->IsInvalid()) SetOther(FindNeighbor(Target()));
    if (HasTarget() && IsEquallySpaced()) return Target();
    SetOther(nullptr);
    SetTarget(nullptr);
    return nullptr;
}

bool IntervalKibbitzer::HasTarget() const {
    // The base class asks this before drawing, snapping or resizing, which is why the DoDraw
    // methods below use Other() without a check.
    return SpacingKibbitzer::HasTarget() && Other() && !Other()->IsInvalid();
}

bool IntervalKibbitzer::IsEquallySpaced() {
    if (!Dragging() || !Target() || !Other()) return false;
    // The interval is stored even when the answer is false. With an interval of 2 at scale 32,
    // gaps from 1.6875 to 2.3125 count as equal.
    SetSpacing(Interval(Target()->MapRect(), Other()->MapRect()));
    double const gap = Gap(Dragging()->MapRect(), Target()->MapRect());
    double const snap = SnapDistance();
    return gap >= Spacing() - snap && gap <= Spacing() + snap;
}

LayoutInfo* LeftIntervalKibbitzer::FindNeighbor(LayoutInfo const* info) const {
    PlxNodeQuadTree* index = QuadTree();
    // The same query serves both steps of the search: dragging C finds B, and asking again from B
    // finds A.
    return index && info ? InfoFor(index->NodeToLeftOf(info->GetNode())) : nullptr;
}

SPoint LeftIntervalKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Right() + Spacing() * Scale(), p.y);
}

void LeftIntervalKibbitzer::AdjustLeftEdge() {
    MoveLeftEdgeTo(TargetBodyFrame().Right() + Spacing() * Scale());
}

void LeftIntervalKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame(), o = Other()->BodyFrame();
    double const y = ArrowY(d);
    // The arrow is never longer than the exact spacing. With the target's right edge at 100,
    // spacing 2 and scale 32 it ends at 164 at most, or at the moving note if that is nearer.
    HorizontalArrow(dc, y, t.Right(), std::min(d.Left(), t.Right() + Spacing() * Scale()));
    HorizontalArrow(dc, y, o.Right(), t.Left());
}

LayoutInfo* RightIntervalKibbitzer::FindNeighbor(LayoutInfo const* info) const {
    PlxNodeQuadTree* index = QuadTree();
    return index && info ? InfoFor(index->NodeToRightOf(info->GetNode())) : nullptr;
}

SPoint RightIntervalKibbitzer::PreferredPosition(SPoint const& p) {
    // The answer places the moving body's left edge, so its width comes off too: target left 500,
    // spacing 2, scale 32 and width 100 give 500 - 64 - 100 = 336.
    return SPoint(TargetBodyFrame().Left() - Spacing() * Scale() - DraggingBodyFrame().Width(),
                  p.y);
}

void RightIntervalKibbitzer::AdjustRightEdge() {
    MoveRightEdgeTo(TargetBodyFrame().Left() - Spacing() * Scale());
}

void RightIntervalKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame(), o = Other()->BodyFrame();
    double const y = ArrowY(d);
    HorizontalArrow(dc, y, d.Right(), std::min(t.Left(), d.Right() + Spacing() * Scale()));
    HorizontalArrow(dc, y, t.Right(), o.Left());
}

LayoutInfo* TopIntervalKibbitzer::FindNeighbor(LayoutInfo const* info) const {
    PlxNodeQuadTree* index = QuadTree();
    return index && info ? InfoFor(index->NodeAbove(info->GetNode())) : nullptr;
}

SPoint TopIntervalKibbitzer::PreferredPosition(SPoint const& p) {
    // View y grows downwards, so a place below the upper target is its bottom plus the scaled
    // spacing; x stays as proposed.
    return SPoint(p.x, TargetBodyFrame().Bottom() + Spacing() * Scale());
}

void TopIntervalKibbitzer::AdjustTopEdge() {
    MoveTopEdgeTo(TargetBodyFrame().Bottom() + Spacing() * Scale());
}

void TopIntervalKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame(), o = Other()->BodyFrame();
    double const x = ArrowX(d);
    VerticalArrow(dc, x, t.Bottom(), std::min(d.Top(), t.Bottom() + Spacing() * Scale()));
    VerticalArrow(dc, x, o.Bottom(), t.Top());
}

LayoutInfo* BottomIntervalKibbitzer::FindNeighbor(LayoutInfo const* info) const {
    PlxNodeQuadTree* index = QuadTree();
    return index && info ? InfoFor(index->NodeBelow(info->GetNode())) : nullptr;
}

SPoint BottomIntervalKibbitzer::PreferredPosition(SPoint const& p) {
    // As on the right side, the body's own height is subtracted because the answer is its top
    // edge.
    return SPoint(p.x,
                  TargetBodyFrame().Top() - Spacing() * Scale() - DraggingBodyFrame().Height());
}

void BottomIntervalKibbitzer::AdjustBottomEdge() {
    MoveBottomEdgeTo(TargetBodyFrame().Top() - Spacing() * Scale());
}

void BottomIntervalKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame(), o = Other()->BodyFrame();
    double const x = ArrowX(d);
    // Starts at the moving note, which is the upper one here, and stops at the target or at the
    // exact spacing, whichever comes first.
    VerticalArrow(dc, x, d.Bottom(), std::min(t.Top(), d.Bottom() + Spacing() * Scale()));
    VerticalArrow(dc, x, t.Bottom(), o.Top());
}

}  // namespace plx
