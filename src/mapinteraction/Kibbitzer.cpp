/*
 * Runs the sequence that guides share: search for a target, check it, then let the subclass draw,
 * answer a position or adjust an edge. Draw, SnapThroughContract and ResizeThroughContract each
 * replace the stored target with a new search, so nothing depends on an earlier one, but the
 * dragged record must be set beforehand. The edge movers at the end turn a wanted view coordinate
 * into changes of the record's map attributes. Without a guide or a map the queries fall back to
 * null, zero or false.
 */
#include "mapinteraction/Kibbitzer.h"

#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxNodeQuadTree.h"

namespace plx {

namespace {

bool KibbitzerFinite(SPoint const& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

Kibbitzer::Kibbitzer(PlxMapGuides* guide) : guide_(guide) {}

PlxMap* Kibbitzer::MapView() const { return guide_ ? &guide_->Map() : nullptr; }

PlxNodeQuadTree* Kibbitzer::QuadTree() const {
    PlxMap* map = MapView();
    return map ? map->QuadTree() : nullptr;
}

double Kibbitzer::Margin() const {
    PlxMap* map = MapView();
    return map ? map->Margin() : 0.0;
}

double Kibbitzer::SnapDistance() const {
    // Without a dragged record Scale could still answer the target's scale; the standard distance
    // is used instead.
    if (!dragging_) return kStandardSnapDistance;
    double const scale = Scale();
    if (scale == 0.0) return kStandardSnapDistance;
    // Dividing by the scale keeps the reach constant on screen: 0.3125 map units at scale 32,
    // 0.15625 at scale 64.
    return 10.0 / scale;
}

bool Kibbitzer::Enabled() const { return guide_ && guide_->Enabled(); }

bool Kibbitzer::UsingGuides() const {
    PlxMap* map = MapView();
    // The map's answer: only a map's commands have guides, and only with its container's
    // setting on.
    return Enabled() && map && map->UsingGuides();
}

// Both heads open inwards along the shaft: with the top at 100, its barbs end at 107, 3.5 to
// either side.
void Kibbitzer::VerticalArrow(DC* dc, double x, double top, double bottom) const {
    paint::Draw(dc, x, top, x, bottom);
    paint::Draw(dc, x, top, x + kHeadHalfWidth, top + kHeadLength);
    paint::Draw(dc, x, top, x - kHeadHalfWidth, top + kHeadLength);
    paint::Draw(dc, x, bottom, x - kHeadHalfWidth, bottom - kHeadLength);
    paint::Draw(dc, x, bottom, x + kHeadHalfWidth, bottom - kHeadLength);
}

void Kibbitzer::HorizontalArrow(DC* dc, double y, double left, double right) const {
    paint::Draw(dc, left, y, right, y);
    paint::Draw(dc, left, y, left + kHeadLength, y - kHeadHalfWidth);
    paint::Draw(dc, left, y, left + kHeadLength, y + kHeadHalfWidth);
    paint::Draw(dc, right, y, right - kHeadLength, y - kHeadHalfWidth);
    paint::Draw(dc, right, y, right - kHeadLength, y + kHeadHalfWidth);
}

// The forks point away from the bar, so `from` must be the upper end: at y 100 its tips lie at 93.
// With the ends swapped they would fold back over the bar.
void Kibbitzer::VerticalContactBar(DC* dc, SPoint const& from, SPoint const& to) const {
    paint::Draw(dc, from, to);
    paint::Draw(dc, from, from + SPoint(-kHeadHalfWidth, -kHeadLength));
    paint::Draw(dc, from, from + SPoint(kHeadHalfWidth, -kHeadLength));
    paint::Draw(dc, to, to + SPoint(-kHeadHalfWidth, kHeadLength));
    paint::Draw(dc, to, to + SPoint(kHeadHalfWidth, kHeadLength));
}

// Here `from` must be the left end, for the same reason.
void Kibbitzer::HorizontalContactBar(DC* dc, SPoint const& from, SPoint const& to) const {
    paint::Draw(dc, from, to);
    paint::Draw(dc, from, from + SPoint(-kHeadLength, -kHeadHalfWidth));
    paint::Draw(dc, from, from + SPoint(-kHeadLength, kHeadHalfWidth));
    paint::Draw(dc, to, to + SPoint(kHeadLength, -kHeadHalfWidth));
    paint::Draw(dc, to, to + SPoint(kHeadLength, kHeadHalfWidth));
}

bool Kibbitzer::HasTarget() const {
    return Enabled() && dragging_ && target_ && !target_->IsInvalid();
}

void Kibbitzer::Draw(DC* dc) {
    // The search runs even without a context, so the stored target is renewed either way.
    target_ = FindTarget();
    if (!dc || !HasTarget()) return;
    // Save and Restore keep the guide colour from leaking into whatever is drawn next.
    dc->Save();
    paint::Stroke(dc, Color());
    DoDraw(dc);
    dc->Restore();
}

// HasTarget is virtual, so a subclass's stricter condition also decides whether a frame or an
// empty default is answered.
SRect Kibbitzer::TargetBodyFrame() const { return HasTarget() ? target_->BodyFrame() : SRect(); }

SRect Kibbitzer::DraggingBodyFrame() const { return dragging_ ? dragging_->BodyFrame() : SRect(); }

double Kibbitzer::Scale() const {
    if (dragging_) return static_cast<double>(dragging_->Scale());
    if (target_) return static_cast<double>(target_->Scale());
    return kStandardScale;
}

void Kibbitzer::IncreaseWidthOf(LayoutInfo* info, double delta) {
    if (!info) return;
    double const width = info->GetDouble("Width") + delta;
    // A sum that is not finite is dropped and the old width stays.
    if (std::isfinite(width)) info->SetDouble("Width", width);
}

void Kibbitzer::IncreaseHeightOf(LayoutInfo* info, double delta) {
    if (!info) return;
    double const height = info->GetDouble("Height") + delta;
    if (std::isfinite(height)) info->SetDouble("Height", height);
}

void Kibbitzer::DebugMessage(std::string const& text) {
    // The block may have been set to an empty function, and calling one would throw.
    if (debugBlock_) debugBlock_(this, text);
}

SPoint Kibbitzer::SnapThroughContract(SPoint const& proposed) {
    target_ = FindTarget();
    // The target must be stored before this check, since HasTarget reads it. An unusable scale
    // hands the proposal back unchanged.
    if (!HasTarget() || !ScaleIsUsable()) return proposed;
    DebugMessage("snapPosition");
    SPoint const preferred = PreferredPosition(proposed);
    // The scale check does not cover the frames, so a NaN or infinity from them is caught here.
    return KibbitzerFinite(preferred) ? preferred : proposed;
}

// Adjusts one edge per call; the hooks do nothing unless a subclass overrides them, so an edge
// that a kind does not handle stays put.
void Kibbitzer::ResizeThroughContract(Edge edge) {
    target_ = FindTarget();
    if (!HasTarget() || !ScaleIsUsable()) return;
    switch (edge) {
        case Edge::kLeft:
            DebugMessage("resizeLeft");
            AdjustLeftEdge();
            break;
        case Edge::kRight:
            DebugMessage("resizeRight");
            AdjustRightEdge();
            break;
        case Edge::kTop:
            DebugMessage("resizeTop");
            AdjustTopEdge();
            break;
        case Edge::kBottom:
            DebugMessage("resizeBottom");
            AdjustBottomEdge();
            break;
    }
}

LayoutInfo* Kibbitzer::IndexNeighbor(Query query) const {
    PlxNodeQuadTree* index = QuadTree();
    if (!index || !dragging_) return nullptr;
    // The query is a pointer to one of the index's member functions, so each kind can pass its own
    // direction and share the null checks.
    return InfoFor((index->*query)(dragging_->GetNode()));
}

bool Kibbitzer::ScaleIsUsable() const {
    double const s = Scale();
    // NaN passes the comparison with 0 and is refused by isfinite.
    return s != 0.0 && std::isfinite(s);
}

LayoutInfo* Kibbitzer::InfoFor(Node* note) const {
    PlxMap* map = MapView();
    if (!note || !map) return nullptr;
    return map->InfoFor(note);
}

bool Kibbitzer::SetTolerance(double distance) const {
    PlxNodeQuadTree* index = QuadTree();
    if (!index) return false;
    // The distance is kept in the index, not passed with a query, so it has to be set again before
    // a search that needs its own.
    index->SetMinimumDistance(distance);
    return true;
}

void Kibbitzer::MoveLeftEdgeTo(double wanted) {
    PlxMap* map = MapView();
    double const s = Scale();
    if (!map || !dragging_ || s == 0.0) return;
    double const x = map->Geometry().MapPointFor(SPoint(wanted, 0)).x;
    // Worked out from the frame before any attribute is written. Left edge 320, wanted 256 and
    // scale 32 give 2: the note starts 2 map units further left and grows by 2, so its right edge
    // stays.
    double const delta = (DraggingBodyFrame().Left() - wanted) / s;
    // Both values are checked before the first write, so that a bad one cannot move the note
    // without resizing it.
    if (!std::isfinite(x) || !std::isfinite(delta)) return;
    dragging_->SetDouble("Xpos", x);
    IncreaseWidthOf(dragging_, delta);
}

void Kibbitzer::MoveTopEdgeTo(double wanted) {
    PlxMap* map = MapView();
    double const s = Scale();
    if (!map || !dragging_ || s == 0.0) return;
    double const y = map->Geometry().MapPointFor(SPoint(0, wanted)).y;
    // Positive when the edge moves up, which makes the note taller by as much as its top rises.
    double const delta = (DraggingBodyFrame().Top() - wanted) / s;
    if (!std::isfinite(y) || !std::isfinite(delta)) return;
    dragging_->SetDouble("Ypos", y);
    IncreaseHeightOf(dragging_, delta);
}

void Kibbitzer::MoveRightEdgeTo(double wanted) {
    double const s = Scale();
    if (!dragging_ || s == 0.0) return;
    // The sign is the reverse of the left edge's: moving right from 320 to 384 at scale 32 adds 2
    // to the width. The position is untouched, so no map is needed.
    double const delta = (wanted - DraggingBodyFrame().Right()) / s;
    if (std::isfinite(delta)) IncreaseWidthOf(dragging_, delta);
}

void Kibbitzer::MoveBottomEdgeTo(double wanted) {
    double const s = Scale();
    if (!dragging_ || s == 0.0) return;
    // Moving the bottom up from 300 to 236 at scale 32 gives -2, and the note gets shorter.
    double const delta = (wanted - DraggingBodyFrame().Bottom()) / s;
    if (std::isfinite(delta)) IncreaseHeightOf(dragging_, delta);
}

}  // namespace plx
