/*
 * Works out where a note's handles lie from its shape and attributes, and paints them. Each
 * body-based draw method asks the matching rectangle method first and stops when the answer is
 * empty, so the shape tests live in one place and hit-testing can share the same rectangles. The
 * record may be null: the shape then reads as an empty string, which matches no widget. Drawing
 * needs a context, and the stroke set by StrokeFor lasts until the caller's saved state is
 * restored.
 */
#include "mapview/PlxLeafWidgets.h"

#include <cmath>

#include "graphics/PColor.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "mapview/MapItemGeometry.h"

namespace plx {

namespace {

bool ShapeIsOneOf(std::string const& shape, std::initializer_list<char const*> names) {
    for (char const* name : names)
        if (shape == name) return true;
    return false;
}

SRect SizedAt(double x, double y, double width, double height) {
    return SRect(x, y, x + width, y + height);
}

// One half of a direction widget: its outline clipped, greyed, lit with the control gradient
// over the whole widget when it shows the note's direction, and framed.
void DrawDirectionHalf(DC* dc, SShape const& outline, SRect const& half, SRect const& widget,
                       bool lit) {
    // Restoring the state on return drops this half's clip, which would otherwise cut off the
    // other half.
    StDrawingState state(dc);
    outline.Clip(dc);
    paint::Fill(dc, half, PColor::Gray(6));
    // The gradient is laid over the whole widget and not the half, so the lit half shows just its
    // own share of it.
    if (lit) Gradient::ForControl(dc, widget);
    outline.Frame(dc);
}

}  // namespace

std::string PlxLeafWidgets::Shape() const { return info_ ? info_->GetString("Shape") : ""; }

bool PlxLeafWidgets::Direction() const { return info_ && info_->GetBoolean("Direction"); }

bool PlxLeafWidgets::IsLeaf() const { return ShapeIsOneOf(Shape(), {"leaf", "lotus", "banner"}); }

bool PlxLeafWidgets::HasDirectionWidget() const {
    return ShapeIsOneOf(Shape(),
                        {"leaf", "lotus", "banner", "tag", "arrow", "bubble", "vertical tag"});
}

SRect PlxLeafWidgets::LeafWidgetRect(SRect const& body) const {
    // This also guards the record: a null one has no leaf shape, so the reads below are reached
    // only with a record.
    if (!IsLeaf()) return SRect();
    // LeafBend runs from -1, level with the top, to 1, level with the bottom.
    double const bend = info_->GetDouble("LeafBend");
    // For a body with top 100 and height 60, a bend of -1 gives 100, 0 gives 130 and 1 gives 160.
    // That is the handle's top edge, so at 1 it hangs below the body.
    double const y = std::round(body.Top() + (bend + 1.0) * body.Height() * 0.5);
    return SizedAt(body.Right() + 15.0, y, kLeafSide, kLeafSide);
}

SRect PlxLeafWidgets::LeafShapeWidgetRect(SRect const& body) const {
    if (!IsLeaf() && Shape() != "arrow") return SRect();
    // Base and Tip each move the handle 20 points per unit: a Base of 0.5 puts its left edge 20
    // from the body's left, and a Tip of 0 puts its top on the body's bottom edge.
    double const x = body.Left() + 10.0 + info_->GetDouble("Base") * 20.0;
    double const y = body.Bottom() + info_->GetDouble("Tip") * 20.0;
    return SizedAt(x, y, kShapeSide, kShapeSide);
}

SRect PlxLeafWidgets::LeafDirectionWidgetRect(SRect const& body) const {
    if (!HasDirectionWidget()) return SRect();
    // The widget is 12 high and starts 20 above the body, which leaves a gap of 8.
    return SizedAt(body.Left() + 10.0, body.Top() - 20.0, kDirectionWidth, kDirectionHeight);
}

SRect PlxLeafWidgets::SummaryTableWidgetRect(SRect const& body) const {
    if (!info_ || !info_->CanHaveSummaryTable()) return SRect(-1, -1, -1, -1);
    // With the body's left at 100 the button spans 64 to 80, leaving a gap of 20.
    return SizedAt(body.Left() - kSummarySide - 20.0, body.Top(), kSummarySide, kSummarySide);
}

void PlxLeafWidgets::StrokeFor(int part) const {
    bool const tracked = info_ && info_->Tracking() == part;
    paint::Stroke(dc_, tracked ? info_->TrackingColor() : PColor::Gray(8));
}

void PlxLeafWidgets::DrawLeafWidget(SRect const& body) const {
    SRect const w = LeafWidgetRect(body);
    if (w.IsEmpty()) return;
    StDrawingState state(dc_);
    // The record needs no null check here, because a non-empty rectangle implies a leaf shape.
    // When the handle is not tracked, the context's current fill is used.
    if (info_->Tracking() == int(ItemPartCode::kLeafWidget))
        paint::Fill(dc_, info_->TrackingColor());
    paint::PaintOval(dc_, w);
}

void PlxLeafWidgets::DrawLeafShapeWidget(SRect const& body) const {
    SRect const w = LeafShapeWidgetRect(body);
    if (w.IsEmpty()) return;
    StDrawingState state(dc_);
    StrokeFor(int(ItemPartCode::kLeafShapeWidget));
    // The clip must come before the gradient, which is given only a rectangle, to keep it inside
    // the circle.
    paint::ClipOval(dc_, w);
    Gradient::RadialForControl(dc_, w);
    paint::FrameOval(dc_, w);
}

void PlxLeafWidgets::DrawLeafDirectionWidget(SRect const& body) const {
    SRect const w = LeafDirectionWidgetRect(body);
    // Only the layout differs for this shape: the rectangle is the same, and the stacked form
    // makes its own check for an empty one.
    if (Shape() == "vertical tag") {
        DrawVerticalDirectionWidget(w);
        return;
    }
    if (w.IsEmpty()) return;
    StDrawingState state(dc_);
    StrokeFor(int(ItemPartCode::kLeafDirectionWidget));
    SRect first = w;
    // For a widget from 60 to 76, the first half spans 60 to 66 and the second, shifted by 10, 70
    // to 76. The divider then falls at 68, the middle of the gap.
    first.SetWidth(w.Width() * 0.5 - 2.0);
    SRect second = first;
    second.Offset(w.Right() - first.Right(), 0);
    bool const direction = Direction();
    // Left is lit when Direction is false, right when it is true, so exactly one half is lit.
    DrawDirectionHalf(dc_, STriangleShape(first, STriangleShape::Points::Left), first, w,
                      !direction);
    DrawDirectionHalf(dc_, STriangleShape(second, STriangleShape::Points::Right), second, w,
                      direction);
    dc_->NoShadow();
    double const x = second.Left() - 2.0;
    paint::Draw(dc_, x, second.Top(), x, second.Bottom());
}

void PlxLeafWidgets::DrawVerticalDirectionWidget(SRect const& w) const {
    if (w.IsEmpty()) return;
    StDrawingState state(dc_);
    StrokeFor(int(ItemPartCode::kLeafDirectionWidget));
    SRect upper = w;
    // For a widget from 80 to 92, the halves span 80 to 84 and 88 to 92, with the divider at 86.
    // The sideways inset narrows the triangles only; the divider keeps the full width.
    upper.SetHeight(w.Height() * 0.5 - 2.0);
    upper.Inset(1.0, 0);
    SRect lower = upper;
    lower.Offset(0, w.Bottom() - upper.Bottom());
    bool const direction = Direction();
    // The order is the reverse of the horizontal form: here the first half, pointing up, is lit
    // when Direction is true.
    DrawDirectionHalf(dc_, SVerticalTriangleShape(upper, SVerticalTriangleShape::Points::Up), upper,
                      w, direction);
    DrawDirectionHalf(dc_, SVerticalTriangleShape(lower, SVerticalTriangleShape::Points::Down),
                      lower, w, !direction);
    dc_->NoShadow();
    double const y = lower.Top() - 2.0;
    paint::Draw(dc_, w.Left(), y, w.Right(), y);
}

void PlxLeafWidgets::DrawSummaryTableWidget(SRect const& body) const {
    SRect const w = SummaryTableWidgetRect(body);
    if (w.IsEmpty()) return;
    StDrawingState state(dc_);
    Gradient::ForControl(dc_, w);
    paint::Stroke(dc_, PColor::Gray(6));
    SRect row = w;
    // Rows of 4 in a 16 square put lines at 4, 8 and 12; the frame closes the fourth row.
    row.SetHeight(4.0);
    for (int i = 0; i < 3; ++i) {
        paint::Draw(dc_, row.Left(), row.Bottom(), row.Right(), row.Bottom());
        row.Offset(0, row.Height());
    }
    paint::Draw(dc_, w.MidTop(), w.MidBottom());
    // Set after the grid is drawn, so that tracking colours the frame alone and the grid lines
    // stay grey.
    StrokeFor(int(ItemPartCode::kSummaryTableWidget));
    paint::Frame(dc_, w);
}

}  // namespace plx
