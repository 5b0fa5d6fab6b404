/*
 * Routes links and stubs between notes and paints them. Layout and drawing meet only in the
 * LinkInfo record: Layout stores the line, curve, pads, widget boxes and painted extent there, and
 * Extent and the drawing methods read them back, so a record has to be routed before it is drawn.
 * Drawing starts at Draw, which sets the colour and branches by kind; a full link then gets its
 * stroke and widgets, its arrowhead and last its label. The arrowhead is made when first drawn and
 * kept in the record. An empty curve marks a record that runs along its straight line.
 */
#include "drawing/links/PlainLinkPolicy.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/links/Arrow.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkPadValet.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "model/Link.h"

namespace plx {

namespace {

// Stubs leave and reach their notes at whole points: truncated toward zero, saturating.
double Whole(double v) { return double(layout::SaturatingInt(v)); }

SRect At(SPoint const& p) { return SRect(p, p); }

}  // namespace

// ---- Layout ----

void PlainLinkPolicy::LayoutLink(LinkInfo& info) {
    LinkPadValet valet(info);
    info.Line().IsLoop(false);
    info.Curve().IsLoop(false);
    LinkPadDescriptor start = valet.StartingPad();
    LinkPadDescriptor end = valet.EndingPad();
    Link const* link = info.GetLink();
    // Two missing ends would compare equal, so the source must exist before the link can count as
    // a loop.
    bool const loop = link && link->SourceNode() && link->SourceNode() == link->DestNode();
    if (loop) {
        // A loop leaves by the bottom and comes back at the right, replacing the pads chosen
        // above, so that its ends lie on different sides of the one note.
        start = valet.BottomPad(valet.SourceRect());
        end = valet.RightPad(valet.DestRect());
        info.Line().IsLoop(true);
    }
    // This has to precede the curve, which is built from info.Line(); no other step in this method
    // gives the line its ends.
    info.Set(start, end);
    if (link && !link->GetStyle().IsLinear()) {
        SBezier curve(info.Line());
        curve.SetSlope(-start.slope, end.slope);
        curve.PlaceControlPoints(double(info.Priority()));
        curve.ComputePoints(20);
        info.Curve() = curve;
    } else {
        // Clears any curve left from an earlier routing. Layout and ChooseLabelPosition go by the
        // curve's points, so a link changed from curved to straight would otherwise still be
        // measured along its old path.
        info.Curve() = SBezier();
    }
    // Set again here because both branches above replace the whole curve, and with it the flag
    // cleared at the start.
    info.Curve().IsLoop(loop);

    // The three boxes are placed from points along the route, so line and curve must be final by
    // now.
    info.DeleteWidget().bounds = DeleteWidgetRect(info);
    info.InfoWidget().bounds = InfoWidgetRect(info);
    info.LabelWidget().bounds = LabelRect(info);
    // The rectangle is taken by value: growing the copy by 12 puts the four icons on pads outside
    // the note, while the widget's own bounds stay on the pad the link uses.
    auto placeEnd = [&valet](LinkWidget& widget, LinkPadDescriptor const& pad, SRect r) {
        widget.bounds = pad.Rect();
        r.Inflate(12, 12);
        widget.topIcon = valet.TopPad(r).Rect();
        widget.rightIcon = valet.RightPad(r).Rect();
        widget.leftIcon = valet.LeftPad(r).Rect();
        widget.bottomIcon = valet.BottomPad(r).Rect();
    };
    placeEnd(info.DestWidget(), end, valet.DestRect());
    placeEnd(info.SourceWidget(), start, valet.SourceRect());
}

// Runs down onto the middle of the note's top edge. With the centre at x 50, the top at 100 and an
// arrow size of 8, the length is 24 and the line goes from (50, 76) to (50, 100).
void PlainLinkPolicy::LayoutInStub(LinkInfo& info) {
    SRect const& d = info.DestRect();
    SPoint const p(d.Center().x, d.Top());
    double const length = 16.0 + double(info.ArrowSize());
    info.Line() = SLine(SPoint(Whole(p.x), Whole(Whole(p.y) - length)), p);
    info.Curve() = SBezier();
    // The note may have moved since the arrowhead was made.
    info.SetArrow(nullptr);
}

// Runs down from the middle of the note's bottom edge. A bottom of 200.6 is cut to 200; with an
// arrow size of 8 the length is 40, so the stub ends at 240.
void PlainLinkPolicy::LayoutOutStub(LinkInfo& info) {
    SRect const& s = info.SourceRect();
    double const x = Whole(s.Center().x);
    double const y = Whole(s.Bottom());
    double const length = 32.0 + double(info.ArrowSize());
    info.Line() = SLine(SPoint(x, y), SPoint(x, Whole(y + length)));
    info.Curve() = SBezier();
    // DrawArrow reuses an arrowhead it finds in the record, so the old one must go or it would
    // stay at the former end.
    info.SetArrow(nullptr);
}

void PlainLinkPolicy::Layout(LinkInfo& info) {
    LinkPolicy::Layout(info);
    // The box starts absent so that the first point becomes the box itself, and a record without
    // points can be told from one whose points coincide.
    std::optional<SRect> box;
    auto addLine = [&box](SLine const& line) {
        for (int i = 0; i < line.Points(); ++i) {
            SRect const at = At(line.GetPoint(i));
            box = box ? box->Union(at) : at;
        }
    };
    addLine(info.Line());
    addLine(info.Curve());
    // A Bezier lies within the hull of its control points, so adding them covers the stretches
    // between the computed points. The box exists by now, since the curve has at least one point.
    if (info.Curve().Points() > 0)
        for (SPoint const& p : info.Curve().GetControlPoints()) box = box->Union(At(p));
    if (!box) {
        info.RoutedExtent(SRect());
        return;
    }
    // Around the stroke: the widest pen and its antialiasing, the arrowhead at an end, the stub
    // count's disc below a stub's end, the guard marker on the line.
    double grow = 4.0 + double(std::max(0, info.ArrowSize())) + 24.0;
    // A broad link's edges lie half its pads' width out from its middle.
    if (info.IsBroad())
        grow += std::max(info.StartPad().step.Distance(), info.EndPad().step.Distance()) *
                std::abs(info.Scale()) / 2;
    // With an arrow size of 8 the margin is 4 + 8 + 24 = 36. A broad link whose longer pad step is
    // 10, at scale 2, gets 10 * 2 / 2 = 10 more, making 46.
    box->Inflate(grow, grow);
    info.RoutedExtent(*box);
}

// Starts from the extent kept by Layout and adds the widgets by their present state, so
// highlighting a record changes the answer without routing it again. This policy answers a box in
// every case, possibly an empty one.
std::optional<SRect> PlainLinkPolicy::Extent(LinkInfo const& info) const {
    SRect box = info.RoutedExtent();
    // Empty boxes are dropped before they are grown, since growing would give them an area. The
    // first real box replaces an empty extent instead of being joined to it, which keeps a
    // meaningless position out of the union.
    auto addWidget = [&box](SRect r, double reach) {
        if (r.IsEmpty()) return;
        r.Inflate(reach, reach);
        box = box.IsEmpty() ? r : box.Union(r);
    };
    // The label and, while highlighted, its frame and the circle it may be dragged within.
    addWidget(info.LabelWidget().bounds, 4.0);
    if (info.LabelWidget().hot) addWidget(info.LabelArea(), 2.0);
    // The neighbourhood's buttons, shadow and edge included.
    if (info.Neighborhood()) {
        addWidget(info.DeleteWidget().bounds, 8.0);
        addWidget(info.InfoWidget().bounds, 8.0);
    }
    for (LinkWidget const* end : {static_cast<LinkWidget const*>(&info.SourceWidget()),
                                  static_cast<LinkWidget const*>(&info.DestWidget())}) {
        if (!end->hot) continue;
        for (SRect const& r : {end->bounds, end->topIcon, end->rightIcon, end->bottomIcon,
                               end->leftIcon})
            addWidget(r, 2.0);
    }
    return box;
}

// While reading, the box stays a bare point at the link's middle. Otherwise it reaches
// WidgetSize() out on each side, so 8 gives a box 16 by 16.
SRect PlainLinkPolicy::DeleteWidgetRect(LinkInfo const& info) const {
    SRect r = At(info.IsLinear() ? info.Line().MidPoint() : info.Curve().MidPoint());
    if (!info.IsReading()) r.Inflate(WidgetSize(), WidgetSize());
    return r;
}

// Sits to the right of the delete box with a gap of 5: a box 16 wide is moved by 21.
SRect PlainLinkPolicy::InfoWidgetRect(LinkInfo const& info) const {
    SRect r = DeleteWidgetRect(info);
    r.Offset(r.Width() + 5, 0);
    return r;
}

SRect PlainLinkPolicy::GuardFieldRect(LinkInfo const& info) const {
    SRect r = At(info.IsLinear() ? info.Line().GuardFieldPoint() : info.Curve().GuardFieldPoint());
    r.Inflate(WidgetSize() * 0.5, WidgetSize() * 0.5);
    return r;
}

double PlainLinkPolicy::GuardFieldAngle(LinkInfo const& info) const {
    double const angle =
        info.IsLinear() ? info.Line().GuardFieldAngle() : info.Curve().GuardFieldAngle();
    return angle + std::numbers::pi / 4;
}

// Places the label about a third of the way along. A straight line has two points, so i is 0, j is
// 1 and the result is (2a + b) / 3. A curve of 20 points gives i = int(6.666) = 6 and j = 7, a
// spot between those two points.
SPoint PlainLinkPolicy::ChooseLabelPosition(LinkInfo const& info) const {
    bool const onLine = info.Curve().Points() <= 1;
    SLine const& points = onLine ? info.Line() : static_cast<SLine const&>(info.Curve());
    int const n = points.Points();
    int const i = int(n * 0.3333);
    int const j = i + 1 >= n ? n - 1 : i + 1;
    SPoint const a = points.GetPoint(i);
    SPoint const b = points.GetPoint(j);
    return onLine ? (a + a + b) / 3.0 : (a + a + b) * 0.3333;
}

SRect PlainLinkPolicy::LabelRect(LinkInfo& info) {
    Link const* link = info.GetLink();
    double const size = TextSize();
    // The size test is negated so that a NaN size is refused along with those below 3.
    if (!link || !link->Visible() || !link->ShowLabel() || info.Kind() != LinkKind::kLink ||
        !(size >= 3.0))
        return {};
    std::string const label = link->Label();
    if (label.empty()) return {};
    SPoint const p = ChooseLabelPosition(info);
    SRect r = At(p);
    r.Inflate(0, size * 0.5 + 3.0);
    SRect area = At(p);
    area.Inflate(100, 100);
    info.LabelArea(area);
    // Measuring is done once and kept; MapLinks::ScaleHasChanged sets the width back to zero,
    // because a kept width is wrong at another text size.
    if (info.LabelWidth() == 0)
        info.LabelWidth(
            paint::Width(SFont("HelveticaNeue", layout::SaturatingFloat(size)), label, r));
    // A measured width of 60 gives 30 + 5 on each side, so a box 70 wide.
    r.Inflate(info.LabelWidth() * 0.5 + 5.0, 0);
    // The offset comes after the label area was stored, so the area stays centred on the link's
    // own label position however far the label is moved.
    r.Offset(info.LabelOffset());
    return r;
}

// Any point back along a straight link gives the arrowhead the same direction, so its start will
// do. A curve bends, so its base is taken from the end pad, at a distance that grows with the
// arrow size.
SPoint PlainLinkPolicy::ArrowBase(LinkInfo const& info) const {
    if (info.IsLinear()) return info.Line().StartPoint();
    return info.Curve().EndPoint() + info.EndPad().ArrowBase() * double(info.ArrowSize());
}

// ---- Drawing ----

PColor PlainLinkPolicy::LinkColor(LinkInfo const& info) const {
    Link const* link = info.GetLink();
    return link ? link->GetColor() : PColor::Black();
}

void PlainLinkPolicy::Draw(DC* dc, LinkInfo& info) {
    Link const* link = info.GetLink();
    if (!link || !link->SourceNode()) return;
    StDrawingState state(dc);
    PColor colour = LinkColor(info);
    // This dims links and stubs alike through the colour. Full links also pass through
    // ChooseOpacity in DrawLink, which stubs do not.
    colour.SetAlpha(info.Neighborhood() ? 1.0 : 0.5);
    paint::Stroke(dc, colour);
    paint::Fill(dc, colour);
    switch (info.Kind()) {
        case LinkKind::kOutStub:
            DrawOutStub(dc, info);
            break;
        case LinkKind::kInStub:
            DrawInStub(dc, info);
            break;
        case LinkKind::kLink:
            DrawLink(dc, info);
            break;
        case LinkKind::kNone:
            break;
    }
}

void PlainLinkPolicy::DrawLink(DC* dc, LinkInfo& info) {
    Link const* link = info.GetLink();
    if (!link || !link->Visible() || info.Line().Points() < 2) return;
    {
        // This state closes before the arrowhead and label are drawn, so the opacity chosen for
        // the stroke does not reach them.
        StDrawingState state(dc);
        ChooseOpacity(dc, info);
        DoDrawLink(dc, info);
    }
    StDrawingState state(dc);
    DrawArrow(dc, info, info.Line().EndPoint(), ArrowBase(info), info.ArrowSize());
    DrawPathname(dc, info);
}

void PlainLinkPolicy::ChooseOpacity(DC* dc, LinkInfo const& info) {
    if (!info.Neighborhood()) dc->Opacity(NeighborhoodOpacity());
}

// The link is used here without a null test, so a caller must have checked it first, as DrawLink
// does.
void PlainLinkPolicy::DoDrawLink(DC* dc, LinkInfo& info) {
    StDrawingState state(dc);
    ChooseLineStyle(dc, info);
    dc->LineCap(platform::LineCap::Butt);
    // Crossing links darken each other.
    dc->BlendMode(platform::BlendMode::Multiply);
    LinkStyle const style = info.GetLink()->GetStyle();
    if (style.IsLinear())
        paint::Draw(dc, info.Line());
    else if (style.IsBroad())
        DrawBroadLink(dc, info);
    else
        DrawBezierLink(dc, info);
    // The stroke's dash, pen, blend and opacity do not apply to what follows.
    state.Reset();
    DrawDeleteWidget(dc, info);
    DrawInfoWidget(dc, info);
    DrawGuardFieldIndicator(dc, info);
    DrawSourceWidget(dc, info);
    DrawLinkLabelBounds(dc, info);
    DrawDestWidget(dc, info);
}

void PlainLinkPolicy::SetDash(DC* dc, double phase, std::initializer_list<double> pattern) {
    if (platform::GraphicsContext* cg = dc->GetCG()) cg->SetLineDash(phase, pattern);
}

void PlainLinkPolicy::Dotted(DC* dc) { SetDash(dc, 0, {2, 2}); }
void PlainLinkPolicy::Dashed(DC* dc) { SetDash(dc, 0, {11, 6}); }
// The lengths alternate between drawn and skipped: a dash of 17, a gap of 4, a dot of 4 and a gap
// of 4, repeating every 29.
void PlainLinkPolicy::DotDashed(DC* dc) { SetDash(dc, 0, {17, 4, 4, 4}); }
void PlainLinkPolicy::Solid(DC* dc) { SetDash(dc, 0, {}); }

void PlainLinkPolicy::ChooseLineStyle(DC* dc, LinkInfo& info) {
    // Returning here keeps a dragged link solid and still, even in the neighbourhood, where the
    // code below would make it march.
    if (info.Dragging()) {
        dc->PenSize(3.0);
        Solid(dc);
        return;
    }
    bool const dotted = info.IsDotted();
    bool const dashed = info.IsDashed();
    if (info.IsBold()) dc->PenSize(3.0);
    if (dotted && dashed)
        DotDashed(dc);
    else if (dotted)
        Dotted(dc);
    else if (dashed)
        Dashed(dc);
    else
        Solid(dc);
    // From here on the dash chosen above is replaced, so even a solid link is drawn broken while
    // it marches. A link both dotted and dashed marches with the dotted lengths.
    if (!info.Neighborhood()) return;
    // Neighbourhood links march: the phase runs back through the pattern as the state grows.
    double on = 27;
    double off = 4;
    if (dotted)
        on = off = 6;
    else if (dashed)
        on = 13, off = 2;
    float const cycle = float(on) + float(off);
    // For a dashed link the cycle is 13 + 2 = 15, so a state of 4 gives phase 11 and a state of 5
    // gives 10, which moves the dashes towards the destination. After a whole cycle the picture
    // repeats, which is why the cycle is stored in the record.
    SetDash(dc, double(cycle) - info.AnimationState(), {on, off});
    info.AnimationCycle(int(cycle));
}

void PlainLinkPolicy::DrawBezierLink(DC* dc, LinkInfo& info) {
    SBezier const& curve = info.Curve();
    int const last = curve.Points() - 1;
    // Without this an empty curve would be asked for its point at index -1.
    if (last < 1) return;
    // The stroke stops where the arrowhead's base sits.
    paint::DrawEndingAt(
        dc, curve, curve.GetPoint(last) + info.EndPad().ArrowBase() * double(info.ArrowSize()));
}

void PlainLinkPolicy::DrawBroadLink(DC* dc, LinkInfo& info) {
    // A width of zero, below zero or NaN has no ribbon to fill, so the link falls back to a single
    // stroke.
    if (!(info.LinkWidth() > 0)) {
        DrawBezierLink(dc, info);
        return;
    }
    SBezier const& curve = info.Curve();
    int const last = curve.Points() - 1;
    if (last < 1) return;
    PadSide const from = info.StartPad().side;
    PadSide const to = info.EndPad().side;
    // Keeps the ribbon from twisting.
    double sign = 1;
    // Four pairings swap the edges at the destination: right to top, left to bottom, bottom to
    // left and top to right. The others keep the sign at 1.
    if (from == PadSide::kRight) sign = to == PadSide::kTop ? -1 : 1;
    if ((from == PadSide::kLeft && to == PadSide::kBottom) ||
        (from == PadSide::kBottom && to == PadSide::kLeft) ||
        (from == PadSide::kTop && to == PadSide::kRight))
        sign = -sign;
    // The ribbon tapers towards its destination. With both steps 10 long at scale 1 the halves are
    // 5: the edges start 10 apart, and the quarter taken at the end leaves them 2.5 apart.
    SPoint const halfStart = info.StartPad().step * info.Scale() / 2;
    SPoint const halfEnd = info.EndPad().step * info.Scale() / 2 * sign;
    SBezier a = curve;
    a.SetPoint(0, curve.GetPoint(0) + halfStart);
    a.SetPoint(last, curve.GetPoint(last) + halfEnd * 0.25);
    // The ends have moved off the original curve, so the control points must follow before the
    // outline below reads them.
    a.AdjustControlPoints();
    SBezier b = curve;
    b.SetPoint(0, curve.GetPoint(0) - halfStart);
    b.SetPoint(last, curve.GetPoint(last) - halfEnd * 0.25);
    b.AdjustControlPoints();

    double const opacity = info.Neighborhood() ? 1.0 : NeighborhoodOpacity();
    if (platform::GraphicsContext* cg = dc->GetCG()) {
        auto const& ca = a.GetControlPoints();
        auto const& cb = b.GetControlPoints();
        // The outline goes round once: across the start, along a, across the end and back along b.
        // The control points of b are taken in reverse because that edge is travelled from its end
        // to its start.
        cg->BeginPath();
        cg->MoveToPoint(ToQPointF(b.GetPoint(0)));
        cg->AddLineToPoint(ToQPointF(a.GetPoint(0)));
        cg->AddCurveToPoint(ToQPointF(ca[1]), ToQPointF(ca[2]), ToQPointF(ca[3]));
        cg->AddLineToPoint(ToQPointF(b.GetPoint(last)));
        cg->AddCurveToPoint(ToQPointF(cb[2]), ToQPointF(cb[1]), ToQPointF(cb[0]));
        dc->Opacity(0.5 * opacity);
        cg->FillPath();
    }
    dc->Opacity(opacity);
    // Two edges stand in for the single stroke, so the pen of 3 that ChooseLineStyle gives a bold
    // link becomes 2 here.
    if (info.IsDashed() || info.IsDotted() || info.IsBold()) dc->PenSize(2.0);
    paint::Draw(dc, a);
    paint::Draw(dc, b);
}

// Tip, base and size shape the arrowhead only when the record has none; later calls draw the one
// kept there. Whoever moves the link's end must therefore clear it. Broad links get no arrowhead,
// as their ribbon already narrows.
void PlainLinkPolicy::DrawArrow(DC* dc, LinkInfo& info, SPoint const& tip, SPoint const& base,
                                int size) {
    if (size == 0 || info.IsBroad()) return;
    if (!info.GetArrow()) {
        // Sizes below 6 make no new arrowhead, but one already in the record is still drawn.
        if (size < 6) return;
        double const theta = std::atan2(tip.y - base.y, tip.x - base.x);
        Link const* link = info.GetLink();
        if (link && link->ArrowType() == 1)
            info.SetArrow(std::make_unique<RoundArrow>(theta, tip, size));
        else
            info.SetArrow(std::make_unique<Arrow>(theta, tip, size < INT32_MAX ? size + 1 : size));
    }
    // Without a context the arrowhead is still made and kept, only not drawn.
    if (!dc) return;
    if (platform::GraphicsContext* cg = dc->GetCG()) cg->SetMiterLimit(20.0);
    info.GetArrow()->Draw(dc);
}

void PlainLinkPolicy::DrawInStub(DC* dc, LinkInfo& info) {
    Link const* link = info.GetLink();
    // Both ends of the line are read below, so a stub that has not been routed must stop here.
    if (!link || !link->Visible() || info.Line().Points() < 2) return;
    paint::Draw(dc, info.Line().GetPoint(0), info.Line().GetPoint(1));
    DrawArrow(dc, info, info.Line().GetPoint(1), info.Line().GetPoint(0), info.ArrowSize());
}

void PlainLinkPolicy::DrawOutStub(DC* dc, LinkInfo& info) {
    Link const* link = info.GetLink();
    if (!link || !link->Visible() || info.Line().Points() < 2) return;
    if (link->IsWebLink() && !DrawWebLinks()) return;
    paint::Draw(dc, info.Line().GetPoint(0), info.Line().GetPoint(1));
    DrawArrow(dc, info, info.Line().GetPoint(1), info.Line().GetPoint(0), info.ArrowSize());
    DrawStubCount(dc, info);
}

// A single link needs no number. The disc is 14 across and moved down by 7, so its top touches the
// stub's end: for an end at y 240 it spans 240 to 254.
void PlainLinkPolicy::DrawStubCount(DC* dc, LinkInfo& info) {
    if (info.StubCount() < 2) return;
    StDrawingState state(dc);
    paint::Fill(dc, PColor::Gray(4));
    SRect r = At(info.Line().GetPoint(1));
    r.Inflate(7, 7);
    r.Offset(0, 7);
    paint::PaintOval(dc, r);
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(
        "HelveticaNeue", 11, PColor::White(), TextTraits{.bold = true}, Alignment::Center, 0);
    paint::DrawP(dc, r, std::to_string(info.StubCount()), Alignment::Center, style.get());
}

void PlainLinkPolicy::DrawPathname(DC* dc, LinkInfo& info) {
    // LabelRect left this box empty if the label was not to be shown, so its tests of visibility
    // and text size are not repeated here.
    SRect const& r = info.LabelWidget().bounds;
    Link const* link = info.GetLink();
    if (r.IsEmpty() || !link) return;
    std::shared_ptr<PStyle const> style = PStyle::LinkStyle(TextSize(), LinkColor(info));
    paint::DrawLineP(dc, r, link->Label(), Alignment::Left, style.get());
    info.LabelWidget().Draw(dc);
}

void PlainLinkPolicy::DrawGuardFieldIndicator(DC* dc, LinkInfo& info) {
    if (!info.HasGuardField()) return;
    SRect r = GuardFieldRect(info);
    bool const blocked = info.GuardFieldSatisfied();
    StDrawingState state(dc);
    paint::Fill(dc, blocked ? PColor::White() : LinkColor(info));
    SPoint const centre = r.Center();
    // Rotation turns about the origin, so the origin goes to the marker's centre first and the box
    // is shifted to lie around it. Otherwise the marker would swing away from the link.
    dc->Translate(centre);
    r.Offset(-centre.x, -centre.y);
    if (platform::GraphicsContext* cg = dc->GetCG()) cg->RotateCTM(GuardFieldAngle(info));
    paint::Paint(dc, r);
    paint::Frame(dc, r);
    // The box is turned by the link's direction plus 45 degrees and its diagonal adds another 45,
    // so this stroke crosses the link at a right angle.
    if (blocked) paint::Draw(dc, r.TopLeft(), r.BotRight());
}

// Extent counts the delete and info boxes under this same neighbourhood test; the conditions must
// change together, or the extent would miss what is painted.
void PlainLinkPolicy::DrawDeleteWidget(DC* dc, LinkInfo& info) {
    if (info.Neighborhood()) info.DeleteWidget().Draw(dc);
}

void PlainLinkPolicy::DrawInfoWidget(DC* dc, LinkInfo& info) {
    if (info.Neighborhood()) info.InfoWidget().Draw(dc);
}

void PlainLinkPolicy::DrawSourceWidget(DC* dc, LinkInfo& info) { info.SourceWidget().Draw(dc); }

void PlainLinkPolicy::DrawDestWidget(DC* dc, LinkInfo& info) { info.DestWidget().Draw(dc); }

// DoDrawLink calls this before DrawLink reaches DrawPathname, so the frame lies beneath the
// label's text.
void PlainLinkPolicy::DrawLinkLabelBounds(DC* dc, LinkInfo& info) {
    info.LabelWidget().DrawBounds(dc, info);
}

}  // namespace plx
