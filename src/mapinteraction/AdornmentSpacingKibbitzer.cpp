/*
 * Works out where the moving note, or one of its edges, must go to keep a set gap from a
 * neighbour. FindTarget picks the neighbour's record, PreferredPosition answers a drag, the Adjust
 * methods answer a resize and DoDraw paints the guide. DistanceTo works in map units from the
 * notes' attributes, while the others work on body frames, so there a map distance is multiplied
 * by Scale().
 */
#include "mapinteraction/AdornmentSpacingKibbitzer.h"

#include <algorithm>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/SLineDrawing.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/Node.h"

namespace plx {

namespace {

double NoteValue(LayoutInfo const* info, char const* name) { return info->GetDouble(name); }

}  // namespace

// --- Adornment margins ---

LayoutInfo* AdornmentSpacingKibbitzer::FindTarget() {
    PlxNodeQuadTree* index = QuadTree();
    if (!UsingGuides() || !index || !Dragging()) return nullptr;
    // Set on the index itself, so it has to come before the query.
    index->SetMinimumDistance(SnapDistance() + Spacing());
    for (Node* note : index->NodesThatOverlapNote(Dragging()->GetNode())) {
        if (!note->IsAdornment()) continue;
        LayoutInfo* info = InfoFor(note);
        // The note and its record must both say adornment; a missing or invalid record is passed
        // over and the search goes on.
        if (!info || !info->Valid() || !info->IsAdornment()) continue;
        if (!TooFarFrom(info)) return info;
    }
    return nullptr;
}

// Text size and extra are in points, so dividing by the scale gives map units: a text size of 18
// at scale 32 gives (18 + 14) / 32 = 1. Callers placing something in the view multiply by Scale()
// again.
double AdornmentSpacingKibbitzer::TargetPosition(LayoutInfo const* adornment) const {
    if (!adornment) return Spacing();
    return (adornment->TextSize() + kTitleBandExtra) / Scale();
}

// Positive while the note's left edge is inside the adornment: 10.5 against 10 gives 0.5.
double LeftAdornmentSpacingKibbitzer::DistanceTo(LayoutInfo const* a) const {
    return Dragged("Xpos") - NoteValue(a, "Xpos");
}

SPoint LeftAdornmentSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Left() + Spacing() * Scale(), p.y);
}

void LeftAdornmentSpacingKibbitzer::AdjustLeftEdge() {
    MoveLeftEdgeTo(TargetBodyFrame().Left() + Spacing() * Scale());
}

void LeftAdornmentSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    // The arrow ends at the spacing mark, or at the note's edge if that comes first.
    HorizontalArrow(dc, ArrowY(d), t.Left(), std::min(d.Left(), t.Left() + Spacing() * Scale()));
}

// Subtracted the other way round from the left side, so that inside is again positive: edges at 30
// and 29.5 give 0.5.
double RightAdornmentSpacingKibbitzer::DistanceTo(LayoutInfo const* a) const {
    return (NoteValue(a, "Xpos") + NoteValue(a, "Width")) - (Dragged("Xpos") + Dragged("Width"));
}

SPoint RightAdornmentSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Right() - Spacing() * Scale() - DraggingBodyFrame().Width(),
                  p.y);
}

void RightAdornmentSpacingKibbitzer::AdjustRightEdge() {
    MoveRightEdgeTo(TargetBodyFrame().Right() - Spacing() * Scale());
}

void RightAdornmentSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    HorizontalArrow(dc, ArrowY(d), t.Right() - Spacing() * Scale(), std::max(d.Right(), t.Right()));
}

// The gap starts below the title band: with the adornment at 10 and a band of 1, a note at 11.5 is
// 0.5 away.
double TopAdornmentSpacingKibbitzer::DistanceTo(LayoutInfo const* a) const {
    return Dragged("Ypos") - (NoteValue(a, "Ypos") + TargetPosition(a));
}

// Spacing and band are both in map units, so they are added before scaling: (0.5 + 1) * 32 puts
// the note 48 points below the adornment's top.
SPoint TopAdornmentSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(p.x, TargetBodyFrame().Top() + (Spacing() + TargetPosition(Target())) * Scale());
}

void TopAdornmentSpacingKibbitzer::AdjustTopEdge() {
    MoveTopEdgeTo(TargetBodyFrame().Top() + (Spacing() + TargetPosition(Target())) * Scale());
}

void TopAdornmentSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    double const band = t.Top() + TargetPosition(Target()) * Scale();
    VerticalArrow(dc, ArrowX(d), t.Top(), std::min(d.Top(), band));
    // Marks the lower edge of the title band across the adornment's whole width.
    paint::Draw(dc, t.Left(), band, t.Right(), band);
}

double BottomAdornmentSpacingKibbitzer::DistanceTo(LayoutInfo const* a) const {
    return (NoteValue(a, "Ypos") + NoteValue(a, "Height")) - (Dragged("Ypos") + Dragged("Height"));
}

// The note's height comes off because the position names its top edge.
SPoint BottomAdornmentSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(p.x,
                  TargetBodyFrame().Bottom() - Spacing() * Scale() - DraggingBodyFrame().Height());
}

void BottomAdornmentSpacingKibbitzer::AdjustBottomEdge() {
    MoveBottomEdgeTo(TargetBodyFrame().Bottom() - Spacing() * Scale());
}

void BottomAdornmentSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    VerticalArrow(dc, ArrowX(d), std::max(d.Bottom(), t.Bottom() - Spacing() * Scale()),
                  t.Bottom());
}

// --- Midpoints ---

LayoutInfo* MidpointSpacingKibbitzer::FindTarget() {
    // The tolerance is set before either lookup, and the search ends here when it can't be set.
    if (!UsingGuides() || !SetTolerance(kTolerance)) return nullptr;
    LayoutInfo* found = TopItemFor(Dragging());
    return found ? found : BottomItemFor(Dragging());
}

// Looks underneath the given note, in spite of the name; BottomItemFor looks above it. Each
// answers null when its one candidate is too far away, without trying a further note.
LayoutInfo* MidpointSpacingKibbitzer::TopItemFor(LayoutInfo const* info) const {
    PlxNodeQuadTree* index = QuadTree();
    if (!index || !info) return nullptr;
    LayoutInfo* below = InfoFor(index->NodeBelow(info->GetNode()));
    return below && !TooFarFrom(below) ? below : nullptr;
}

LayoutInfo* MidpointSpacingKibbitzer::BottomItemFor(LayoutInfo const* info) const {
    PlxNodeQuadTree* index = QuadTree();
    if (!index || !info) return nullptr;
    LayoutInfo* above = InfoFor(index->NodeAbove(info->GetNode()));
    return above && !TooFarFrom(above) ? above : nullptr;
}

double MidpointSpacingKibbitzer::TargetFor(LayoutInfo const* info) {
    return info->BodyFrame().Center().x;
}

void MidpointSpacingKibbitzer::DoDraw(DC* dc) {
    SRect const d = DraggingBodyFrame(), t = TargetBodyFrame();
    // A vertical line on the target's midpoint, from the moving note's level to the target's top.
    paint::Draw(dc, t.Center().x, ArrowY(d), t.Center().x, t.Top());
}

// Zero when the left edge is on the midpoint: a target at 10 of width 4 has it at 12.
double LeftMidpointSpacingKibbitzer::DistanceTo(LayoutInfo const* c) const {
    return Dragged("Xpos") - (NoteValue(c, "Xpos") + 0.5 * NoteValue(c, "Width"));
}

SPoint LeftMidpointSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Center().x + Spacing() * Scale(), p.y);
}

void LeftMidpointSpacingKibbitzer::AdjustLeftEdge() {
    MoveLeftEdgeTo(TargetBodyFrame().Center().x + Spacing() * Scale());
}

double RightMidpointSpacingKibbitzer::DistanceTo(LayoutInfo const* c) const {
    return (NoteValue(c, "Xpos") + 0.5 * NoteValue(c, "Width")) -
           (Dragged("Xpos") + Dragged("Width"));
}

// Puts the right edge on the midpoint by taking the note's width off the position.
SPoint RightMidpointSpacingKibbitzer::PreferredPosition(SPoint const& p) {
    return SPoint(TargetBodyFrame().Center().x - Spacing() * Scale() - DraggingBodyFrame().Width(),
                  p.y);
}

void RightMidpointSpacingKibbitzer::AdjustRightEdge() {
    MoveRightEdgeTo(TargetBodyFrame().Center().x - Spacing() * Scale());
}

}  // namespace plx
