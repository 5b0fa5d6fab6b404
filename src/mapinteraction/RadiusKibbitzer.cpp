/*
 * Snaps a note in two ways: onto a ring round an oval, and to a fixed proportion of height to
 * width. In RadiusKibbitzer, FindTarget leaves the oval and the radius in fields that
 * SnapPositionFor and DoDraw then read. AspectRatioKibbitzer searches for nothing: the resize
 * calls go through ResizeFrom, which rewrites Height when Satisfied agrees, and DoDraw marks the
 * frame under the same test. Distances are taken between MapRect centres and multiplied by Scale()
 * for placing and drawing.
 */
#include "mapinteraction/RadiusKibbitzer.h"

#include <cmath>
#include <memory>

#include "graphics/PStyle.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {

namespace {

double Distance(SPoint const& a, SPoint const& b) { return std::hypot(a.x - b.x, a.y - b.y); }

SPoint MapCentre(Node const* note) { return NodePosition(note).MapRect().Center(); }

}  // namespace

// --- Radius ---

NodeVector RadiusKibbitzer::CirclesIn(NodeVector const& notes) {
    NodeVector ovals;
    for (Node* note : notes) {
        if (note && note->GetString("Shape") == "oval") ovals.push_back(note);
    }
    return ovals;
}

// Both fields are cleared first, so a failed search leaves no ring from an earlier one. The first
// pair of oval and other note that fits wins, in the index's order, even if a later pair would lie
// closer.
LayoutInfo* RadiusKibbitzer::FindTarget() {
    circle_ = nullptr;
    radius_ = 0.0;
    PlxNodeQuadTree* index = QuadTree();
    LayoutInfo* dragged = Dragging();
    if (!UsingGuides() || !index || !dragged) return nullptr;
    SPoint const c = dragged->MapRect().Center();
    SRect box(c, c);
    // The box starts as a point and grows by 7.5 each way: a centre at (100, 50) searches x from
    // 92.5 to 107.5 and y from 42.5 to 57.5.
    box.Inflate(kSearchSide / 2, kSearchSide / 2);
    NodeVector const near = index->NodesThatOverlap(box);
    double const snap = SnapDistance();
    for (Node* oval : CirclesIn(near)) {
        LayoutInfo* ring = InfoFor(oval);
        if (!ring || ring->IsInvalid()) continue;
        SPoint const centre = MapCentre(oval);
        double const d = Distance(c, centre);
        for (Node* other : near) {
            LayoutInfo* info = InfoFor(other);
            if (!info || info == ring || info->IsInvalid() || info == dragged) continue;
            if (other == oval || other == dragged->GetNode()) continue;
            double const r = Distance(MapCentre(other), centre);
            // If the other note lies 100 from the oval's centre and the dragged one 103, the gap
            // of 3 must be under the snap distance.
            if (std::fabs(r - d) < snap) {
                radius_ = r;
                circle_ = ring;
                return circle_;
            }
        }
    }
    return circle_;
}

SPoint RadiusKibbitzer::SnapPositionFor(SPoint const& p) {
    SetTarget(FindTarget());
    if (!HasTarget() || !ScaleIsUsable()) return p;
    DebugMessage("snapPosition");
    SPoint const v = Dragging()->MapRect().Center() - circle_->MapRect().Center();
    double const length = std::hypot(v.x, v.y);
    // A centre on the oval's centre has no direction to keep.
    if (!(length > 0) || !std::isfinite(length)) return p;
    double const k = radius_ / length;
    // Half the note's size is taken off to get from its centre to its corner. An offset of (30,
    // 40) has length 50; a radius of 100 makes k 2, the centre (60, 80), and the corner of a 20 by
    // 10 note (50, 75).
    SPoint const w(v.x * k - 0.5 * Dragging()->GetDouble("Width"),
                   v.y * k - 0.5 * Dragging()->GetDouble("Height"));
    SPoint const snapped = TargetBodyFrame().Center() + w * Scale();
    return std::isfinite(snapped.x) && std::isfinite(snapped.y) ? snapped : p;
}

void RadiusKibbitzer::DoDraw(DC* dc) {
    SPoint const centre = TargetBodyFrame().Center();
    double const r = radius_ * Scale();
    paint::FrameOval(dc, SRect(centre - SPoint(r, r), centre + SPoint(r, r)));
}

// --- Aspect ratio ---

LayoutInfo* AspectRatioKibbitzer::FindTarget() {
    if (!UsingGuides() || !Dragging()) return nullptr;
    return InfoFor(Dragging()->GetNode());
}

bool AspectRatioKibbitzer::Satisfied() const {
    if (!Dragging()) return false;
    double const width = Dragging()->GetDouble("Width");
    // A width of 0 gets a ratio far outside the band of either named proportion, without dividing
    // by zero. For the square, 95 high by 100 wide gives 0.95, inside 0.9 to 1.1.
    double const ratio = width == 0 ? 9999.0 : Dragging()->GetDouble("Height") / width;
    return 0.9 * aspectRatio_ <= ratio && ratio <= 1.1 * aspectRatio_;
}

void AspectRatioKibbitzer::ResizeFrom(char const* message) {
    // Only with the guides in use: outside the map, or with the setting off, a resize never
    // changes a note's height.
    if (!UsingGuides() || !Satisfied()) return;
    DebugMessage(message);
    Resize(Dragging());
}

void AspectRatioKibbitzer::Resize(LayoutInfo* info) {
    if (!info || !UsingGuides()) return;
    double const height = aspectRatio_ * info->GetDouble("Width");
    if (std::isfinite(height)) info->SetDouble("Height", height);
}

void AspectRatioKibbitzer::DoDraw(DC* dc) {
    if (!Satisfied()) return;
    SRect r = DraggingBodyFrame();
    r.Inflate(kMarkInset, kMarkInset);
    // Each corner of the enlarged frame gets two strokes, running inwards along its edges.
    double const m = kMarkLength;
    paint::Draw(dc, r.TopLeft(), r.TopLeft() + SPoint(0, m));
    paint::Draw(dc, r.TopLeft(), r.TopLeft() + SPoint(m, 0));
    paint::Draw(dc, r.TopRight(), r.TopRight() + SPoint(0, m));
    paint::Draw(dc, r.TopRight(), r.TopRight() + SPoint(-m, 0));
    paint::Draw(dc, r.BotRight(), r.BotRight() + SPoint(-m, 0));
    paint::Draw(dc, r.BotRight(), r.BotRight() + SPoint(0, -m));
    paint::Draw(dc, r.BotLeft(), r.BotLeft() + SPoint(m, 0));
    paint::Draw(dc, r.BotLeft(), r.BotLeft() + SPoint(0, -m));
    if (Title().empty()) return;
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(
        "HelveticaNeue", 8, Color(), TextTraits{.bold = true}, Alignment::Left, 0);
    SPoint const at = r.TopRight() + SPoint(4, 0);
    paint::DrawLineP(dc, SRect(at, at + SPoint(100, 12)), Title(), Alignment::Left, style.get());
}

}  // namespace plx
