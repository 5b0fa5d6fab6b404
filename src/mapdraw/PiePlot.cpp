/*
 * Draws a disc divided by the values that the base constructor collected, or a single sector when
 * there is nothing to divide. The base Draw calls Scale and then DrawSelf, which hands the inset
 * PieRect to DrawPie. Segments gives the angles to both the segment and the label drawing, so
 * names stay on their segments. HasLegend decides the disc's place as well as whether names go
 * beside it or on it, so the two must agree.
 */
#include "mapdraw/PiePlot.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "model/HypertextFacade.h"

namespace plx {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr char const* kLabelFont = "HelveticaNeue";
constexpr double kLabelSize = 10.0;
// Labels go on segments wider than this, and on discs wider than kLeastLabelledWidth.
constexpr double kLeastLabelledSweep = kPi / 6;
constexpr double kLeastLabelledWidth = 64.0;
// Where a label sits along its segment's middle, as a share of the disc's height.
constexpr double kLabelRadius = 0.375;
constexpr double kPieInset = 2.0;
constexpr double kLegendInsetX = 8.0;
constexpr double kLegendInsetY = 4.0;
constexpr double kSwatchInset = 3.0;
constexpr double kLegendTextGap = 4.0;
constexpr double kLegendTextDrop = 2.0;

// Counterclockwise goes with growing angles. As y grows downwards here, those run clockwise to the
// eye, which is why direction -1 takes it.
ArcDirection PieTurn(int direction) {
    return direction > 0 ? ArcDirection::Clockwise : ArcDirection::Counterclockwise;
}

std::unique_ptr<PStyle> PieLabelStyle(PColor const& colour) {
    return PStyle::CreateStyleFor(kLabelFont, kLabelSize, colour, TextTraits{.bold = true},
                                  Alignment::Left, 0);
}

}  // namespace

// The base is built first, so values_ is already filled and record_ is never null here, while the
// record parameter may be.
PiePlot::PiePlot(LayoutInfo const* record, PlxPlot const& description, SRect const& rect)
    : Plot(record, description, rect),
      colours_(record_->GetString("PlotColorList"), ';'),
      direction_(record_->GetBoolean("Direction") ? 1 : -1) {
    for (double v : values_) sum_ += v;
    barRatio_ = description_.ComputeBarRatio(note_);
    // A single colour would paint neighbouring segments alike.
    if (colours_.size() < 2) colours_ = ArgList("black;white", ';');
}

// The second and third arguments are not read into minimum_ and maximum_, which keep the
// children's extremes.
void PiePlot::OptionalScalingArguments() {
    if (arguments_.size() >= 4) target_ = Argument(3);
    // The ring marks its target by this ratio.
    targetHeight_ = description_.ComputeTargetRatio(note_);
}

// No heights are scaled: segments divide the raw values by sum_, so scaledValues_ stays empty.
void PiePlot::Scale() { OptionalScalingArguments(); }

void PiePlot::DrawSelf(DC* dc) {
    StDrawingState state(dc);
    SRect pie = PieRect();
    // PieRect is already inset once, so a plot 100 by 100 gives a square of 96 there and a disc of
    // 92 here.
    pie.Inset(kPieInset, kPieInset);
    DrawPie(dc, pie);
}

void PiePlot::DrawPie(DC* dc, SRect const& rect) {
    StDrawingState state(dc);
    // Bevels the sharp corners, which would otherwise throw long spikes at the tips of thin
    // segments.
    dc->MiterLimit(1.0);
    paint::Stroke(dc, PColor::Gray(12));
    // Segments divides by sum_, so a zero sum, as from 5 and -5, must not reach it.
    if (!values_.empty() && sum_ != 0) {
        DrawPieSegments(dc, rect);
        if (HasLegend())
            DrawLegend(dc);
        else
            DrawPieLabels(dc, rect);
    } else {
        DrawSimplePie(dc, rect);
    }
}

// Each segment starts where the last one ended. Values 1 and 3 with direction -1 start at the top,
// -pi/2, with a sweep of pi/2; the second starts at 0 and sweeps 3pi/2 back to the top. A negative
// value steps backwards.
std::vector<PiePlot::Segment> PiePlot::Segments() const {
    std::vector<Segment> segments;
    double start = direction_ > 0 ? 0.0 : -kPi / 2;
    for (double v : values_) {
        double const sweep = 2 * kPi * static_cast<double>(v / sum_);
        segments.push_back({start, sweep});
        start -= direction_ * sweep;
    }
    return segments;
}

void PiePlot::DrawPieSegments(DC* dc, SRect const& rect) {
    std::vector<Segment> const segments = Segments();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        Segment const& s = segments[i];
        double const end = s.start - direction_ * s.sweep;
        paint::Fill(dc, GetColor(int(i)));
        paint::PaintArc(dc, rect, s.start, end, PieTurn(direction_));
        paint::FrameArc(dc, rect, s.start, end, PieTurn(direction_));
    }
}

void PiePlot::DrawPieLabels(DC* dc, SRect const& rect) {
    if (!(rect.Width() > kLeastLabelledWidth)) return;
    std::vector<Segment> const segments = Segments();
    SPoint const centre = rect.Center();
    for (std::size_t i = 0; i < segments.size() && i < children_.size(); ++i) {
        Segment const& s = segments[i];
        // Segments of 30 degrees or less, and negative ones, get no name: 1 part in 20 is 18
        // degrees and is skipped, 1 in 10 is 36 and is named.
        if (!(s.sweep > kLeastLabelledSweep)) continue;
        double const middle = s.start - direction_ * s.sweep / 2;
        double const reach = kLabelRadius * rect.Height();
        SPoint const at(centre.x + reach * std::cos(middle), centre.y + reach * std::sin(middle));
        // The text starts at the segment's middle point and runs to the right, with room as wide
        // as the disc. The offset then centres it vertically on that point.
        SRect label(at.x, at.y, at.x + rect.Width(), at.y + LegendHeight());
        label.Offset(0, -LegendHeight() / 2);
        DrawLabel(dc, label, GetColor(int(i)), children_[i]);
    }
}

void PiePlot::DrawLabel(DC* dc, SRect const& rect, PColor const& colour, Node const* note) {
    std::unique_ptr<PStyle> const style = PieLabelStyle(colour.ChooseContrastingBlackOrWhite());
    paint::DrawLineP(dc, rect, NodeFacade(note).DisplayName(), Alignment::Left, style.get());
}

// A plot 200 by 100 has a legend and keeps its square at the left. One of 120 by 100 has none, so
// the square moves right by 10. A tall plot centres it vertically.
SRect PiePlot::PieRect() const {
    SRect r = rect_;
    double const width = r.Width();
    double const height = r.Height();
    if (width > height) {
        r.SetWidth(height);
        if (!HasLegend()) r.Offset((width - height) / 2, 0);
    } else {
        r.SetHeight(width);
        r.Offset(0, (height - width) / 2);
    }
    r.Inset(kPieInset, kPieInset);
    return r;
}

bool PiePlot::HasLegend() const { return rect_.Width() - rect_.Height() > rect_.Height() / 2; }

SRect PiePlot::LegendRect() const {
    if (!HasLegend()) return SRect();
    SRect const pie = PieRect();
    SRect r = rect_;
    r.SetLeft(pie.Right());
    r.SetTop(pie.Top());
    r.Inset(kLegendInsetX, kLegendInsetY);
    // Three rows need 48. In a legend 90 high the spare 42 is halved, moving the rows down by 21.
    // When the rows need more than there is, the height stays and DrawLegend stops early.
    double const rows = std::trunc(Points() * LegendHeight());
    if (r.Height() > rows) {
        double const spare = r.Height() - rows;
        r.SetHeight(rows);
        r.Offset(0, spare / 2);
    }
    return r;
}

void PiePlot::DrawLegend(DC* dc) {
    if (!HasLegend()) return;
    StDrawingState state(dc);
    std::unique_ptr<PStyle> const style = PieLabelStyle(PColor::Black());
    SRect const legend = LegendRect();
    double const rowHeight = LegendHeight();
    // The small tolerance below keeps a last row that just fits from being lost to rounding.
    for (int i = 0; i < Points() && std::size_t(i) < children_.size(); ++i) {
        // Rows that would reach below the legend are left out, with all after them.
        if ((i + 1) * rowHeight > legend.Height() + 1e-9) break;
        SRect row(legend.Left(), legend.Top() + i * rowHeight, legend.Right(),
                  legend.Top() + (i + 1) * rowHeight);
        // Drawn before the row's left edge moves: the swatch takes a square as wide as the row is
        // high, and the text begins after it and a gap.
        DrawSwatch(dc, i, row);
        row.SetLeft(row.Left() + row.Height() + kLegendTextGap);
        row.SetTop(row.Top() + kLegendTextDrop);
        paint::DrawLineP(dc, row, NodeFacade(children_[std::size_t(i)]).DisplayName(),
                         Alignment::Left, style.get());
    }
}

void PiePlot::DrawSwatch(DC* dc, int index, SRect const& rect) {
    SRect swatch(rect.Left(), rect.Top(), rect.Left() + rect.Height(), rect.Bottom());
    swatch.Inset(kSwatchInset, kSwatchInset);
    paint::Fill(dc, swatch, GetColor(index));
    paint::Frame(dc, swatch);
}

void PiePlot::DrawSimplePie(DC* dc, SRect const& rect) {
    paint::Fill(dc, PColor::Gray(12));
    paint::PaintArc(dc, rect, 0, -2 * kPi * barRatio_, ArcDirection::Clockwise);
}

PColor PiePlot::GetColor(std::string const& name) const {
    return HypertextFacade(note_).TranslateColor(name);
}

PColor PiePlot::GetColor(int index) const {
    int const n = colours_.size();
    if (n == 0) return PColor::Black();
    // Wraps both ways: with three colours, index 4 gives item 1 and index -1 gives item 2.
    return GetColor(colours_.at(((index % n) + n) % n));
}

}  // namespace plx
