/*
 * Turns a rectangle and a few shape settings into a closed outline on a drawing context's current
 * path, then clips to it, strokes it, fills it or tests a point against it. The base class does
 * those four steps by calling the virtual Path and then using the path it leaves behind, so a new
 * shape needs only its own Path. Straight-sided outlines mostly compute corners in the caller's
 * coordinates and hand them to Polygon. Curved ones move and scale the context inside a
 * StDrawingState, whose end undoes the transformation but keeps the points already added.
 */
#include "drawing/paint/SShape.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "graphics/SLine.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/QuartzDC.h"
#include "drawing/paint/SLineDrawing.h"

namespace plx {

namespace {

using platform::ArcTurn;
using platform::FillRule;
using platform::GraphicsContext;

constexpr double kPi = std::numbers::pi;
// Upper limit rather than a fixed size: CornerFrame lowers it to half the height, so a rectangle
// 12 high gets radius 6.
constexpr double kOutlineRadius = 10.0;

// Folds a missing DC into a null context, so callers need a single test.
GraphicsContext* ShapeCG(DC* dc) { return dc ? dc->GetCG() : nullptr; }

// Moves the origin to the rectangle's top left and scales by s, so rounded ends can be drawn
// with unit radii; answers the rectangle's width and height in the new units.
std::pair<double, double> ScaledFrame(GraphicsContext* cg, SRect const& r, double s) {
    // The move comes first so that it is measured in the caller's units; after the scaling it
    // would be multiplied by s. A 100 by 40 rectangle with s = 20 answers 5 and 2.
    cg->TranslateCTM(r.Left(), r.Top());
    cg->ScaleCTM(s, s);
    return {r.Width() / s, r.Height() / s};
}

// A closed polyline through the points, as a new path.
void Polygon(DC* dc, std::initializer_list<SPoint> points) {
    // The point count is set before the points are stored by index. ClosePath draws the edge from
    // the last point back to the first, so callers list each corner once.
    SLine line;
    line.SetPoints(int(points.size()));
    int i = 0;
    for (SPoint const& p : points) line.SetPoint(i++, p);
    paint::Path(dc, line);
    if (GraphicsContext* cg = ShapeCG(dc)) cg->ClosePath();
}

QPointF Q(double x, double y) { return {x, y}; }

// How deep the point of a tag is: half the height, leaving at least 5 units of body.
double TagDepth(SRect const& r) {
    // A 100 by 31 rectangle gives 16, from 15.5 rounded up. At 12 by 40 the width decides: 7
    // instead of 20, which leaves 5 units of body.
    return std::min(std::trunc(std::round(r.Height() * 0.5)), std::trunc(r.Width() - 5));
}

}  // namespace

// The caller owns the result and must test it: an empty name gives a rectangle, but an unknown one
// gives null.
std::unique_ptr<SShape> SShape::Create(std::string const& name, SRect const& rect) {
    if (name.empty() || name == "rectangle" || name == "normal")
        return std::make_unique<SRectangleShape>(rect);
    if (name == "tag" || name == "left tag") return std::make_unique<SLeftTagShape>(rect);
    if (name == "right tag") return std::make_unique<SRightTagShape>(rect);
    if (name == "down tag") return std::make_unique<SDownTagShape>(rect);
    if (name == "oval") return std::make_unique<SOvalShape>(rect);
    if (name == "lozenge") return std::make_unique<SLozengeShape>(rect);
    if (name == "diamond") return std::make_unique<SDiamondShape>(rect);
    if (name == "hex") return std::make_unique<SBiTagShape>(rect);
    if (name == "cloud") return std::make_unique<SCloudShape>(rect);
    // The tail is fixed to the left here; a right-hand tail takes a direct call of the
    // constructor.
    if (name == "bubble") return std::make_unique<SBubbleShape>(rect, SBubbleShape::Tail::Left);
    if (name == "agent") return std::make_unique<SAgentShape>(rect, kOutlineRadius);
    if (name == "container") return std::make_unique<SContainerShape>(rect, kOutlineRadius);
    return nullptr;
}

// Clipping waits until Path has returned, because a clip set inside Path's saved state would be
// lost when that state is restored. No state is saved here, so the narrowed clip stays until the
// caller restores its own.
void SShape::Clip(DC* dc) const {
    Path(dc);
    if (GraphicsContext* cg = ShapeCG(dc)) cg->Clip(FillRule::Winding);
}

// By the time of the stroke, any scaling used to build the outline is undone, so the pen keeps its
// width instead of being stretched with the shape.
void SShape::Frame(DC* dc) const {
    Path(dc);
    if (GraphicsContext* cg = ShapeCG(dc)) cg->StrokePath();
}

// The winding rule also fills parts that the outline encloses twice in the same direction, which
// the even-odd rule in HitBy counts as outside.
void SShape::Fill(DC* dc) const {
    Path(dc);
    if (GraphicsContext* cg = ShapeCG(dc)) cg->FillPath(FillRule::Winding);
}

// The point is given in the same coordinates as the rectangle. The caller's current path is not
// kept: the outline replaces it. Without a context the answer is false.
bool SShape::HitBy(DC* dc, SPoint const& p) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return false;
    StDrawingState state(dc);
    // Outlines that add to the current path (the triangles) must not meet what an earlier
    // test left there: a second copy of the same outline would cancel the first.
    cg->BeginPath();
    Path(dc);
    return cg->PathContainsPoint(ToQPointF(p), FillRule::EvenOdd);
}

// The path is built in a context that lives for this call only. It is declared before the DC that
// points to it, so it is destroyed after it.
bool SShape::HitBy(SPoint const& p) const {
    GraphicsContext paths;
    QuartzDC dc(&paths);
    return HitBy(&dc, p);
}

void SRectangleShape::Path(DC* dc) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    cg->BeginPath();
    cg->AddRect(ToQRectF(rect_.AsCGRect()));
}

void SOvalShape::Path(DC* dc) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    cg->BeginPath();
    StDrawingState state(dc);
    SPoint c = rect_.Center();
    cg->TranslateCTM(c.x, c.y);
    // A unit circle becomes the ellipse: for 80 by 40 it is stretched by 40 across and 20 down.
    cg->ScaleCTM(rect_.Width() / 2, rect_.Height() / 2);
    cg->AddArc({0, 0}, 1, 0, 2 * kPi, ArcTurn::Clockwise);
}

void SLeftTagShape::Path(DC* dc) const {
    SRect const& r = rect_;
    // For 100 by 31 at the origin the depth is 16, so the body starts at x = 16 and the point sits
    // at (0, 16).
    double a = r.Left() + TagDepth(r);
    double m = r.Top() + std::round(r.Height() * 0.5);
    Polygon(dc, {{a, r.Top()},
                 {r.Right(), r.Top()},
                 {r.Right(), r.Bottom()},
                 {a, r.Bottom()},
                 {r.Left(), m}});
}

void SRightTagShape::Path(DC* dc) const {
    SRect const& r = rect_;
    // The left tag mirrored: the same 100 by 31 rectangle has its shoulders at x = 84 and its
    // point at (100, 16).
    double a = r.Right() - TagDepth(r);
    double m = r.Top() + std::round(r.Height() * 0.5);
    Polygon(dc, {{r.Left(), r.Top()},
                 {a, r.Top()},
                 {r.Right(), m},
                 {a, r.Bottom()},
                 {r.Left(), r.Bottom()}});
}

void SDownTagShape::Path(DC* dc) const {
    SRect const& r = rect_;
    // The point takes a quarter of the height out of the rectangle rather than adding to it. For
    // 100 by 40, d is 10, the body is 30 high, and the point runs from x = 40 and x = 60 down to
    // (50, 40). Its base is half the height wide, so the rectangle must be at least that wide to
    // hold it.
    double d = r.Height() * 0.25;
    SRect body = r;
    body.SetHeight(r.Height() - d);
    SPoint m = body.MidBottom();
    Polygon(dc, {r.TopLeft(),
                 r.TopRight(),
                 body.BotRight(),
                 {m.x + d, m.y},
                 {m.x, m.y + d},
                 {m.x - d, m.y},
                 body.BotLeft()});
}

void SUpTagShape::Path(DC* dc) const {
    SRect const& r = rect_;
    double d = r.Height() * 0.25;
    SRect body = r;
    body.SetHeight(r.Height() - d);
    // The shortened body moves down by d so that its bottom edge stays on the rectangle's, leaving
    // the top quarter for the point.
    body.Offset(0, d);
    SPoint m = body.MidTop();
    Polygon(dc, {body.TopLeft(),
                 {m.x - d, m.y},
                 r.MidTop(),
                 {m.x + d, m.y},
                 body.TopRight(),
                 body.BotRight(),
                 body.BotLeft()});
}

void SDiamondShape::Path(DC* dc) const {
    SRect const& r = rect_;
    SPoint c = r.Center();
    Polygon(dc, {{c.x, r.Top()}, {r.Right(), c.y}, {c.x, r.Bottom()}, {r.Left(), c.y}});
}

void SLozengeShape::Path(DC* dc) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    SRect r = rect_.AsCGRect();
    cg->BeginPath();
    StDrawingState state(dc);
    // Kept above 0 so an empty rectangle does not divide by zero.
    auto [w, h] = ScaledFrame(cg, r, std::min(std::max(0.01, r.Width() / 2),
                                              std::max(0.01, r.Height() / 2)));
    // One unit is half the shorter side, so radius 1 makes each end a half circle. For 100 by 40,
    // w is 5 and h is 2: the path starts at (5, 1), and the first call rounds the corner (5, 2)
    // with an arc ending at (4, 2). Each call also draws the straight piece up to its arc.
    cg->MoveToPoint(Q(w, h / 2));
    cg->AddArcToPoint(Q(w, h), Q(w / 2, h), 1);
    cg->AddArcToPoint(Q(0, h), Q(0, h / 2), 1);
    cg->AddArcToPoint(Q(0, 0), Q(w / 2, 0), 1);
    cg->AddArcToPoint(Q(w, 0), Q(w, h / 2), 1);
    cg->ClosePath();
}

void SBiTagShape::Path(DC* dc) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    SRect r = rect_.AsCGRect();
    cg->BeginPath();
    StDrawingState state(dc);
    // The floor of 0.1 keeps an empty rectangle from dividing by zero.
    auto [w, h] = ScaledFrame(cg, r, std::max(0.1, std::min(r.Width() / 2, r.Height() / 2)));
    // Points are one unit deep, half the shorter side, and so form right angles. For 100 by 40 the
    // corners are (0, 1), (1, 0), (4, 0), (5, 1), (4, 2) and (1, 2). A square takes the tall list,
    // where the straight sides shrink to nothing and a diamond remains.
    std::initializer_list<QPointF> wide{Q(0, h / 2), Q(1, 0),     Q(w - 1, 0),
                                        Q(w, h / 2), Q(w - 1, h), Q(1, h)};
    std::initializer_list<QPointF> tall{Q(0, 1),     Q(w / 2, 0), Q(w, 1),
                                        Q(w, h - 1), Q(w / 2, h), Q(0, h - 1)};
    bool first = true;
    for (QPointF const& p : w > h ? wide : tall) {
        if (first)
            cg->MoveToPoint(p);
        else
            cg->AddLineToPoint(p);
        first = false;
    }
    cg->ClosePath();
}

void SCloudShape::Path(DC* dc) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    SRect const& r = rect_;
    double const w = r.Width();
    double const h = r.Height();
    SRect r1 = r;
    r1.SetWidth(0.666 * w);
    r1.SetHeight(0.666 * h);
    SRect r2 = r;
    r2.SetWidth(0.5 * w);
    r2.SetHeight(0.5 * h);
    // Holds its size by reference, so r1 and r2 must outlive the array.
    struct Lobe {
        SPoint centre;
        SRect const& size;
        double from;
        double to;
    };
    SPoint c1 = r1.Center();
    SPoint c2 = r2.Center();
    // Two large lobes sit at the upper left and lower right, two small ones at the upper right and
    // lower left. Each arc is the half turn facing outward: the first runs from 135 to 315
    // degrees, past the left and the top. The order goes round the cloud, because each arc is
    // joined to the end of the one before; reordering would draw lines across it.
    Lobe const lobes[] = {
        {c1, r1, 3 * kPi / 4, -kPi / 4},
        {{c2.x + w / 2, c2.y}, r2, 5 * kPi / 4, kPi / 4},
        {{c1.x + w / 3, c1.y + h / 3}, r1, -kPi / 4, 3 * kPi / 4},
        {{c2.x, c2.y + h / 2}, r2, kPi / 4, 5 * kPi / 4},
    };
    cg->BeginPath();
    for (Lobe const& lobe : lobes) {
        // Saved for each lobe, otherwise the moves and scales would pile up.
        StDrawingState state(dc);
        cg->TranslateCTM(lobe.centre.x, lobe.centre.y);
        cg->ScaleCTM(lobe.size.Width() / 2, lobe.size.Height() / 2);
        cg->AddArc({0, 0}, 1, lobe.from, lobe.to, ArcTurn::Counterclockwise);
    }
    cg->ClosePath();
}

void SBubbleShape::Path(DC* dc) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    SRect body = rect_;
    // The body takes the upper 80 percent; the rest is room for the tail.
    body.SetHeight(double(float(rect_.Height())) * 0.8);
    StDrawingState state(dc);
    SPoint c = body.Center();
    cg->TranslateCTM(c.x, c.y);
    double mirror = tail_ == Tail::Right ? -1 : 1;
    cg->ScaleCTM(rect_.Width() / 2 * mirror, body.Height() / 2);
    cg->BeginPath();
    // Round but for a gap at the bottom, where the tail leaves.
    double const start = 1.7407963267948965;
    // Start and end lie 0.17 radians either side of a quarter turn, the lowest point with y
    // downward. Counting up from start therefore goes the long way round and leaves the gap open.
    double const end = 1.4007963267948966;
    cg->AddArc({0, 0}, 1, start, end, ArcTurn::Counterclockwise);
    double y = std::sin(end);
    // The tail's tip is about 1.39 half-heights below the body's centre. In a rectangle 100 high
    // that is 40 + 55.4 = 95.4, still inside. The mirrored scale moves the tip to the right.
    cg->AddLineToPoint(Q(-0.3, y + 0.4));
    cg->ClosePath();
}

namespace {

// Agents and containers: in units of the radius (at most half the height), upward from the
// bottom edge; without a radius the plain rectangle.
template <typename Outline>
void CornerFrame(DC* dc, SRect const& rect, double radius, Outline const& outline) {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    SRect r = rect.AsCGRect();
    cg->BeginPath();
    StDrawingState state(dc);
    radius = std::min(rect.Height() / 2, radius);
    // Also catches a rectangle without height, which would otherwise divide by zero below.
    if (radius <= 0) {
        cg->AddRect(ToQRectF(r));
        return;
    }
    // With the origin at the bottom left and y negated, y = h is the top edge. For 100 by 40 and
    // radius 10 the outline is given 10 and 4.
    cg->TranslateCTM(r.Left(), r.Bottom());
    cg->ScaleCTM(radius, -radius);
    outline(*cg, r.Width() / radius, r.Height() / radius);
    cg->ClosePath();
}

}  // namespace

void SAgentShape::Path(DC* dc) const {
    CornerFrame(dc, rect_, radius_, [](GraphicsContext& cg, double w, double h) {
        // Rounds (w, h) and (0, h), the top corners, and leaves the bottom square; the closing
        // line runs back up the right edge.
        cg.MoveToPoint(Q(w, h / 2));
        cg.AddArcToPoint(Q(w, h), Q(w / 2, h), 1);
        cg.AddArcToPoint(Q(0, h), Q(0, h / 2), 1);
        cg.AddLineToPoint(Q(0, 0));
        cg.AddLineToPoint(Q(w, 0));
    });
}

void SContainerShape::Path(DC* dc) const {
    CornerFrame(dc, rect_, radius_, [](GraphicsContext& cg, double w, double h) {
        // The opposite of the agent: square at the top, with arcs at (0, 0) and (w, 0) along the
        // bottom.
        cg.MoveToPoint(Q(w, h / 2));
        cg.AddLineToPoint(Q(w, h));
        cg.AddLineToPoint(Q(0, h));
        cg.AddArcToPoint(Q(0, 0), Q(w / 2, 0), 1);
        cg.AddArcToPoint(Q(w, 0), Q(w, h / 2), 1);
    });
}

void SArrowShape::Path(DC* dc) const {
    SRect const& r = rect_;
    double const L = r.Left(), T = r.Top(), R = r.Right(), B = r.Bottom();
    double const cy = r.Center().y;
    // t insets the shaft from top and bottom, l is the head's length, and o sweeps its barbs back.
    // For 100 by 40 with base 0.5 and tip 1 they are 8, 20 and 5: the shaft meets the head at x =
    // 80 and the barbs reach back to x = 75.
    double t = (0.2 * base_ + 0.1) * r.Height();
    double l = std::min(0.75 * r.Width(), 0.5 * r.Height());
    double o = 0.25 * tip_ * l;
    if (direction_ == ShapeDirection::Set)
        Polygon(dc, {{L, T + t},
                     {R - l, T + t},
                     {R - l - o, T},
                     {R, cy},
                     {R - l - o, B},
                     {R - l, B - t},
                     {L, B - t}});
    else
        Polygon(dc, {{L + l + o, T},
                     {L + l, T + t},
                     {R, T + t},
                     {R, B - t},
                     {L + l, B - t},
                     {L + l + o, B},
                     {L, cy}});
}

namespace {

// Leaves, lotuses and banners: a new path drawn about the rectangle's centre with the scale
// given, then closed.
template <typename Outline>
void CentredFrame(DC* dc, SRect const& rect, double sx, double sy, Outline const& outline) {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    cg->BeginPath();
    StDrawingState state(dc);
    SPoint c = rect.Center();
    // With the centre as origin, a negative scale mirrors the outline in place.
    cg->TranslateCTM(c.x, c.y);
    cg->ScaleCTM(sx, sy);
    outline(*cg);
    cg->ClosePath();
}

double Mirror(ShapeDirection direction) { return direction == ShapeDirection::Set ? -1 : 1; }

}  // namespace

void SLeafShape::Path(DC* dc) const {
    double const b = base_, p = tip_, k = bend_;
    // In half-widths from the centre, c2 is where the leaf is widest. Base 0.5 and tip 0.5 give c1
    // = -0.75, c2 = -0.5 and c3 = 0. Bend moves the tip (1, k) up or down.
    double c1 = b / 2 - 1, c2 = b - 1, c3 = c2 + p;
    CentredFrame(dc, rect_, rect_.Width() / 2 * Mirror(direction_), rect_.Height() / 2,
                 [&](GraphicsContext& cg) {
                     cg.MoveToPoint(Q(-1, 0));
                     cg.AddCurveToPoint(Q(c1, -0.5), Q(c1, -1), Q(c2, -1));
                     cg.AddCurveToPoint(Q(c3, -0.95), Q(p, 0), Q(1, k));
                     cg.AddCurveToPoint(Q(p, 0), Q(c3, 1), Q(c2, 1));
                     cg.AddCurveToPoint(Q(c1, 1), Q(c1, 0.5), Q(-1, 0));
                 });
}

void SLotusShape::Path(DC* dc) const {
    double const w = rect_.Width() / 2, h = rect_.Height() / 2;
    double const b = base_, p = tip_, k = bend_;
    double a = (b + 1) / 2;
    double e = h / 5;
    // Scaled by 1 or -1 only, so e is the same length both ways and the stem's end is not
    // stretched. For 200 by 100 without bend, the stem runs between (-90, -10) and (-90, 10),
    // rounded towards (-100, 0).
    CentredFrame(dc, rect_, Mirror(direction_), 1, [&](GraphicsContext& cg) {
        cg.MoveToPoint(Q(e - w, k * (h - e) - e));
        cg.AddCurveToPoint(Q(0.2 * w, -0.05 * h), Q(0, -(1 - p) * h), Q(w, -h));
        cg.AddCurveToPoint(Q(p * w, -p * h), Q(a * w, 0), Q(b * w, 0));
        cg.AddCurveToPoint(Q(a * w, 0), Q(p * w, p * h), Q(w, h));
        cg.AddCurveToPoint(Q(0, (1 - p) * h), Q(0.2 * w, 0.05 * h), Q(e - w, k * (h - e) + e));
        cg.AddCurveToPoint(Q(-w, k * h), Q(-w, k * h), Q(e - w, k * (h - e) - e));
    });
}

void SBannerShape::Path(DC* dc) const {
    double const w = rect_.Width() / 2, h = rect_.Height() / 2;
    double const half = base_ / 2;
    // Tip 0 puts the joints between curves at half of h, tip 1 at the full h.
    double m = (tip_ / 2 + 0.5) * h;
    // Shifts the lower joints by q and the upper ones by -q, which slants the banner; mirroring
    // reverses the slant.
    double q = bend_ * 0.125;
    CentredFrame(dc, rect_, 1, Mirror(direction_), [&](GraphicsContext& cg) {
        auto curve = [&cg](QPointF const& control, QPointF const& end) {
            // Using one point for both controls pulls the curve towards that point.
            cg.AddCurveToPoint(control, control, end);
        };
        cg.MoveToPoint(Q(-w, 0));
        curve(Q(-w, h), Q((q - half) * w, m));
        curve(Q(0, h), Q((half + q) * w, m));
        curve(Q(w, h), Q(w, 0));
        curve(Q(w, -h), Q((half - q) * w, -m));
        curve(Q(0, -h), Q((-q - half) * w, -m));
        curve(Q(-w, -h), Q(-w, 0));
    });
}

void STabShape::Path(DC* dc) const {
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    cg->BeginPath();
    StDrawingState state(dc);
    cg->TranslateCTM(rect_.Left(), rect_.Top());
    double const w = rect_.Width();
    double const h = rect_.Height() + 1;
    double const corner = 5.0;
    double s = 0.2679491924311227 * h;  // tan 15 degrees
    cg->MoveToPoint(Q(0, h));
    cg->AddArcToPoint(Q(s, 0), Q(w / 2, 0), corner);
    cg->AddLineToPoint(Q(w - s, 0));
    // The arc turns 75 degrees, from 270, where it runs along the top, to 345, where it heads down
    // at the slope of a side leaning 15 degrees.
    cg->AddArc(Q(w - s - 2.4148145657226707, corner), corner, 4.71238898038469, 6.021385919380437,
               ArcTurn::Counterclockwise);
    cg->AddLineToPoint(Q(w, h));
    cg->AddLineToPoint(Q(0, h));
    cg->ClosePath();
}

namespace {

// Three corners added to the current path, closed.
void Triangle(DC* dc, SPoint const& a, SPoint const& b, SPoint const& c) {
    // Several triangles can be gathered in one path; a caller that wants one alone must begin a
    // new path first, as HitBy does.
    GraphicsContext* cg = ShapeCG(dc);
    if (!cg) return;
    cg->MoveToPoint(ToQPointF(a));
    cg->AddLineToPoint(ToQPointF(b));
    cg->AddLineToPoint(ToQPointF(c));
    cg->ClosePath();
}

}  // namespace

void STriangleShape::Path(DC* dc) const {
    SRect const& r = rect_;
    if (points_ == Points::Right)
        Triangle(dc, r.BotLeft(), r.MidRight(), r.TopLeft());
    else
        Triangle(dc, r.BotRight(), r.MidLeft(), r.TopRight());
}

void SVerticalTriangleShape::Path(DC* dc) const {
    SRect const& r = rect_;
    if (points_ == Points::Up)
        Triangle(dc, r.BotLeft(), r.MidTop(), r.BotRight());
    else
        Triangle(dc, r.TopLeft(), r.MidBottom(), r.TopRight());
}

}  // namespace plx
