/*
 * Draws the create hint, the headlines and a sketched sample for each supported view type. The
 * base class fixes the sequence and owns the shared pointer and arrow drawing, while the
 * subclasses supply wording, headline position and sample. The view lends its context and itself
 * before a pass, and everything drawn in between relies on that pair. Each sample hangs from the
 * end of the pointer that starts at the create hint's box, so moving that box moves the whole
 * group.
 */
#include "mapdraw/PlxHintStrategy.h"

#include <cmath>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SBezier.h"
#include "drawing/links/Arrow.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/PlxHintView.h"

namespace plx {

namespace {

constexpr int kHintArrowSize = 8;
constexpr double kHintSketchDash = 5.0;

SRect HintBox(SPoint const& topLeft, double width, double height) {
    return SRect(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height);
}

// Without a style the text is aligned left, so callers may pass null when there is no view.
void HintText(DC* dc, SRect const& box, char const* text, PStyle const* style) {
    paint::DrawP(dc, box, std::string(text), style ? style->GetAlignment() : Alignment::Left,
                 style);
}

void HintArrowAt(DC* dc, SPoint const& from, SPoint const& to) {
    // The angle is that of the direction of travel, and the arrow is placed at the end point.
    Arrow(std::atan2(to.y - from.y, to.x - from.x), to, kHintArrowSize).Sketch(dc);
}

}  // namespace

std::unique_ptr<PlxHintStrategy> PlxHintStrategy::StrategyFor(int viewType) {
    switch (viewType) {
        case 0:
            return std::make_unique<PlxMapHint>();
        case 1:
            return std::make_unique<PlxOutlineHint>();
        case 2:
            return std::make_unique<PlxChartHint>();
        default:
            return nullptr;
    }
}

// Neither pointer is owned. The drawing methods use the context without checking it, so they
// belong between the call that sets it and the one that passes null.
void PlxHintStrategy::For(DC* dc, PlxHintView* view) {
    dc_ = dc;
    view_ = view;
}

SRect PlxHintStrategy::Bounds() const { return view_ ? view_->BoundsRect() : SRect(); }

void PlxHintStrategy::CreateHint() {
    StDrawingState state(dc_);
    SRect const r = CreateHintPosition();
    DrawCreateHint(r);
    DrawSampleNear(r);
}

SRect PlxHintStrategy::CreateHintPosition() const {
    SPoint const centre = Bounds().Center();
    return HintBox(SPoint{centre.x, centre.y - 50}, 200, 100);
}

void PlxHintStrategy::DrawCreateHint(SRect const& r) {
    HintText(dc_, r, "Double-click to make a note", view_ ? view_->Style() : nullptr);
}

void PlxHintStrategy::DrawHeadlines() {
    // The styles are read straight from the view below, so there is nothing to draw without one.
    if (!view_) return;
    StDrawingState state(dc_);
    SRect box = HeadlineBox(Bounds());
    HintText(dc_, box, Headline().c_str(), view_->Headline());
    box.Offset(0, 24);
    HintText(dc_, box, SecondLine().c_str(), view_->Style());
}

// Slopes are dy/dx, and a vertical tangent has no finite one, so callers pass 999 or -999 in its
// place and 0 for a horizontal tangent. The curve is reduced to points because the arrowhead needs
// the direction in which it arrives, not that of the straight line between its ends. That straight
// line serves only when there are fewer than two points.
void PlxHintStrategy::DrawCurve(SPoint const& from, SPoint const& to, double startSlope,
                                double endSlope) {
    StDrawingState state(dc_);
    paint::Stroke(dc_, PColor::Gray(8));
    SBezier curve(from, to);
    curve.SetSlope(startSlope, endSlope);
    curve.PlaceControlPoints(0.5);
    curve.ComputePoints(20);
    paint::Draw(dc_, curve);
    std::vector<SPoint> const& points = curve.GetPoints();
    int const n = curve.Points();
    // Turned along the curve's last segment.
    if (n >= 2)
        HintArrowAt(dc_, points[std::size_t(n - 2)], points[std::size_t(n - 1)]);
    else
        HintArrowAt(dc_, from, to);
}

void PlxHintStrategy::DrawPointer(SPoint const& from, SPoint const& to) {
    DrawCurve(from, to, -999.0, 0.0);
}

void PlxHintStrategy::DrawVerticalPointer(SPoint const& from, SPoint const& to) {
    DrawCurve(from, to, 0.0, 999.0);
}

// Unlike the curved pointers this sets no stroke colour, so the line takes the one current in the
// context.
void PlxHintStrategy::DrawLine(SPoint const& from, SPoint const& to) {
    StDrawingState state(dc_);
    paint::Draw(dc_, from, to);
    HintArrowAt(dc_, from, to);
}

// --- The map. ---

SRect PlxMapHint::HeadlineBox(SRect const& bounds) const {
    return HintBox(SPoint{bounds.Left() + 25, bounds.Top() + 125}, 200, 100);
}

void PlxMapHint::DrawSampleNear(SRect const& r) {
    SPoint const s{r.Left() + 10, r.Top() + 20};
    // With the create box at (400, 250) the pointer runs from (410, 270) to (360, 320), and the
    // note's frame then spans 259 to 355 across and 315 to 379 down, 5 points clear of the arrow's
    // end.
    SPoint const e{s.x - 50, s.y + 50};
    DrawPointer(s, e);
    SampleNote(e);
}

void PlxMapHint::SampleNote(SPoint const& p) {
    DC* dc = Dc();
    StDrawingState state(dc);
    SRect note(p.x - 96, p.y, p.x, p.y + 64);
    note.Offset(-5, -5);
    paint::Stroke(dc, PColor::Gray(8));
    paint::Fill(dc, PColor::Gray(8));
    dc->Dash(kHintSketchDash);
    paint::Frame(dc, note);
    // The dash is for the frame alone and is set back before the text is drawn.
    dc->Dash(0);
    note.Inset(4, 4);
    HintText(dc, note, "TITLE", View() ? View()->NoteTitle() : nullptr);
    note.SetTop(note.Top() + 16);
    HintText(dc, note, "SUBTITLE", View() ? View()->NoteSubtitle() : nullptr);
}

// --- The outline. ---

SRect PlxOutlineHint::HeadlineBox(SRect const& bounds) const {
    return HintBox(SPoint{bounds.Left() + 25, bounds.Top() + 125}, 250, 100);
}

void PlxOutlineHint::DrawCreateHint(SRect const& r) {
    PlxHintStrategy::DrawCreateHint(r);
    SRect below = r;
    // One line lower than the base hint, by the same 24 points that separate the two headlines.
    below.Offset(0, 24);
    HintText(Dc(), below, "or simply press [return]", View() ? View()->Style() : nullptr);
}

void PlxOutlineHint::DrawSampleNear(SRect const& r) {
    SPoint const s{r.Left() + 10, r.Top() + 20};
    SPoint const e{s.x - 100, s.y + 25};
    DrawPointer(s, e);
    SampleOutline(e);
}

void PlxOutlineHint::SampleOutline(SPoint const& p) {
    DC* dc = Dc();
    PStyle const* style = View() ? View()->OutlineStyle() : nullptr;
    // The same box is moved along for all three lines, so the steps build on each other. For p =
    // (310, 295) the lines start at (210, 295), (226, 311) and (210, 343): the middle one is
    // indented by 16 and has 32 points of height before the next.
    SRect box(p.x - 100, p.y, p.x + 50, p.y + 64);
    HintText(dc, box, "note title", style);
    SketchDisclosureTriangle(box.TopLeft(), Disclosure::kOpen);
    box.SetTop(box.Top() + 16);
    box.Offset(16, 0);
    HintText(dc, box, "use [tab] & [\xE2\x87\xA7-tab] to indent notes", style);
    box.SetTop(box.Top() + 32);
    box.Offset(-16, 0);
    HintText(dc, box, "drag notes in outlines, too", style);
    SketchDisclosureTriangle(box.TopLeft(), Disclosure::kClosed);
}

// The triangle sits in a 10 by 10 box to the left of the text that starts at p. Its strokes run 2
// points past some corners, so they cross there instead of meeting. For p = (210, 295) the box is
// 194 to 204 by 299 to 309, and the open form's top stroke goes from x = 192 to 206.
void PlxOutlineHint::SketchDisclosureTriangle(SPoint const& p, Disclosure state) {
    DC* dc = Dc();
    StDrawingState saved(dc);
    paint::Stroke(dc, PColor::Gray(8));
    SRect const r = HintBox(SPoint{p.x - 16, p.y + 4}, 10, 10);
    SPoint const dx{2, 0};
    SPoint const dy{0, 2};
    auto minus = [](SPoint a, SPoint b) { return SPoint{a.x - b.x, a.y - b.y}; };
    auto plus = [](SPoint a, SPoint b) { return SPoint{a.x + b.x, a.y + b.y}; };
    SPoint const bottomLeft{r.Left(), r.Bottom()};
    if (state == Disclosure::kOpen) {
        paint::Draw(dc, minus(r.TopLeft(), dx), plus(r.TopRight(), dx));
        paint::Draw(dc, minus(r.TopRight(), dy), r.MidBottom());
        paint::Draw(dc, r.MidBottom(), minus(r.TopLeft(), dy));
    } else {
        paint::Draw(dc, minus(r.TopLeft(), dx), plus(r.MidRight(), dx));
        paint::Draw(dc, minus(r.MidRight(), dy), minus(bottomLeft, dx));
        paint::Draw(dc, plus(bottomLeft, dy), minus(r.TopLeft(), dy));
    }
}

// --- The chart. ---

SRect PlxChartHint::HeadlineBox(SRect const& bounds) const {
    return HintBox(SPoint{bounds.Left() + 25, bounds.Top() + 150}, 200, 100);
}

void PlxChartHint::DrawSampleNear(SRect const& r) {
    SPoint const s{r.Left() + 10, r.Top() + 20};
    SPoint const e{s.x - 100, s.y + 25};
    DrawPointer(s, e);
    SampleChart(e);
}

void PlxChartHint::SampleChart(SPoint const& p) {
    DC* dc = Dc();
    StDrawingState state(dc);
    paint::Stroke(dc, PColor::Gray(8));
    dc->Dash(kHintSketchDash);
    // A copy, so that changing the alignment leaves the view's centred title style alone.
    PStyle style = View() && View()->NoteTitle() ? *View()->NoteTitle() : PStyle();
    style.SetAlignment(Alignment::Left);
    auto titled = [&](SRect const& box) {
        paint::DrawP(dc, box, std::string("TITLE"), Alignment::Left, &style);
        paint::Frame(dc, box);
    };
    // For p = (310, 295) the root spans x 185 to 235 and its children start at 255, 24 points
    // higher and lower. The joint at 245 halves the gap of 20, and the vertical connector there
    // runs from y = 280 to 328, the middles of the two children.
    SRect const root(p.x - 125, p.y, p.x - 75, p.y + 18);
    titled(root);
    SRect upper = root;
    upper.Offset(root.Width() + 20, -24);
    SRect lower = root;
    lower.Offset(root.Width() + 20, 24);
    titled(upper);
    titled(lower);
    SPoint const from = root.MidRight();
    SPoint const joint{from.x + 10, from.y};
    paint::Draw(dc, from, joint);
    paint::Draw(dc, SPoint{joint.x, upper.MidLeft().y}, SPoint{joint.x, lower.MidLeft().y});
    paint::Draw(dc, SPoint{joint.x, upper.MidLeft().y}, upper.MidLeft());
    paint::Draw(dc, SPoint{joint.x, lower.MidLeft().y}, lower.MidLeft());
}

}  // namespace plx
