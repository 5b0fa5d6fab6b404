/*
 * Chooses the class for a chart, collects one value for each counted child and draws the
 * background with a filled shape over it. Construction gathers the values. Draw then sets colours
 * and opacity and calls Scale before DrawSelf, because PlotBars and PlotNormally index the
 * scaledValues_ that Scale fills. Subclasses change the chart by overriding those two steps.
 * Heights are measured up from the bottom of the rectangle and subtracted from it, as y grows
 * downwards.
 */
#include "mapdraw/Plot.h"

#include <algorithm>
#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SPolygon.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/PiePlot.h"
#include "mapdraw/RingPlot.h"
#include "mapdraw/XYPlot.h"
#include "model/Node.h"

namespace plx {

namespace {

constexpr double kPlotOpacity = 0.75;
// Far outside every view, yet a coordinate the painter takes: where a target beyond reach is
// drawn.
constexpr long double kFarAway = 1e6L;

Plot::Kind PlotKindOf(std::string const& name) {
    if (name == "bargraph") return Plot::Kind::kBars;
    if (name == "xyplot") return Plot::Kind::kXY;
    if (name == "plot") return Plot::Kind::kLine;
    if (name == "pie") return Plot::Kind::kPie;
    if (name == "ring") return Plot::Kind::kRing;
    return Plot::Kind::kNone;
}

// The children a plot counts: those of the note's original, without adornments, separators and
// notes deleted but kept for undo.
std::vector<Node const*> PlotCountedChildren(Node const* note) {
    std::vector<Node const*> children;
    if (!note) return children;
    NodeFacade(note).ApplyToChildrenConst([&](Node const* child) {
        if (child->IsAdornment() || child->IsSeparator() || child->IsHidden()) return;
        children.push_back(child);
    });
    return children;
}

// Keeps a NaN or infinite attribute from reaching the painter as an opacity.
double PlotFinite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

std::unique_ptr<Plot> Plot::Create(LayoutInfo const* record, PlxPlot const& description,
                                   SRect const& rect) {
    if (description.IsXYPlot()) return std::make_unique<XYPlot>(record, description, rect);
    if (description.IsPie()) return std::make_unique<PiePlot>(record, description, rect);
    if (description.IsRing()) return std::make_unique<RingPlot>(record, description, rect);
    return std::make_unique<Plot>(record, description, rect);
}

std::unique_ptr<Plot> Plot::Create(LayoutInfo const* record, PlxPlot const* description,
                                   SRect const& rect) {
    return Create(record, description ? *description : PlxPlot(), rect);
}

// Fields are initialised in the order the class declares them: record_ before note_, and note_
// before children_. Moving the declarations would read fields not yet set. The record and nodes
// are borrowed, so they must outlive the plot.
Plot::Plot(LayoutInfo const* record, PlxPlot const& description, SRect const& rect)
    : description_(description),
      record_(record ? record : LayoutInfo::NullObject()),
      note_(record_->GetNode()),
      rect_(rect),
      arguments_(description.Arguments()),
      children_(PlotCountedChildren(note_)),
      kind_(PlotKindOf(description.Name())) {
    values_ = ForEachChild(0);
    // Without children the range stays 0 to 1; minmax_element would return end iterators here,
    // which must not be dereferenced.
    if (!values_.empty()) {
        auto const [low, high] = std::minmax_element(values_.begin(), values_.end());
        minimum_ = *low;
        maximum_ = *high;
    }
    plotColour_ = record_->GetColor("PlotColor");
}

Plot::~Plot() = default;

void Plot::Draw(DC* dc) {
    // Written as a negation so that a NaN height is turned away too.
    if (!dc || !(rect_.Height() > 2)) return;
    StDrawingState state(dc);
    double const opacity = PlotFinite(record_->GetDouble("PlotBackgroundOpacity")) / 100.0;
    paint::Fill(dc, rect_, record_->GetColor("PlotBackgroundColor"), opacity);
    paint::Fill(dc, plotColour_);
    paint::Stroke(dc, PColor::Gray(8));
    // Set after the background, which is filled with an opacity of its own.
    dc->Opacity(kPlotOpacity);
    Scale();
    DrawSelf(dc);
}

int Plot::Points() const { return int(values_.size()); }

// Argument 0 is the value taken for each child, so scaling starts at 1. What is not given keeps
// the children's extremes, and a target of 0.
void Plot::OptionalScalingArguments() {
    int const n = arguments_.size();
    if (n >= 2) minimum_ = Argument(1);
    if (n >= 3) maximum_ = Argument(2);
    if (n >= 4) target_ = Argument(3);
}

// Clears first, so drawing twice does not append a second set. In a range of 0 to 20 and a height
// of 80, a value of 5 becomes 20. Values are clamped to the rectangle but the target is not: 30
// gives 120, above the top. A target of 0 means none.
void Plot::Scale() {
    OptionalScalingArguments();
    scaledValues_.clear();
    double const height = rect_.Height();
    for (double v : values_)
        scaledValues_.push_back(std::clamp(Scaled(v, minimum_, maximum_, height), 0.0, height));
    if (target_ != 0) targetHeight_ = Scaled(target_, minimum_, maximum_, height);
}

void Plot::DrawSelf(DC* dc) {
    switch (kind_) {
        case Kind::kNone:
            return;
        case Kind::kBars:
            PlotBars(dc);
            return;
        // Takes the line plot and each kind without a case of its own.
        default:
            PlotNormally(dc);
            return;
    }
}

// Draws all bars as one stepped polygon. Edges are rounded from the running position, not by
// adding rounded widths, so neighbours share an edge and no error builds up: three bars in 100
// have edges at 0, 33, 67 and 100.
void Plot::PlotBars(DC* dc) {
    int const n = Points();
    if (n <= 0) return;
    double const step = rect_.Width() / n;
    double const left = rect_.Left();
    double const bottom = rect_.Bottom();
    SPolygon polygon;
    for (int i = 0; i < n; ++i) {
        double const y = bottom - scaledValues_[std::size_t(i)];
        polygon.Add(left + std::round(i * step), y);
        polygon.Add(left + std::round((i + 1) * step), y);
    }
    polygon.Add(rect_.Right(), bottom);
    polygon.Add(left, bottom);
    polygon.Paint(dc);
}

void Plot::PlotNormally(DC* dc) {
    int const n = Points();
    // One point makes no line and would divide by zero below. The target is not drawn then either.
    if (n < 2) return;
    // The first and last points lie on the sides, so five points in 100 are 25 apart.
    double const step = rect_.Width() / (n - 1);
    double const left = rect_.Left();
    double const bottom = rect_.Bottom();
    SPolygon polygon;
    for (int i = 0; i < n; ++i)
        polygon.Add(left + i * step, bottom - scaledValues_[std::size_t(i)]);
    polygon.Add(left + (n - 1) * step, bottom);
    polygon.Add(left, bottom);
    polygon.Paint(dc);
    if (target_ != 0) DrawTarget(dc);
}

void Plot::DrawTarget(DC* dc) {
    double const y = rect_.Bottom() - targetHeight_;
    paint::Draw(dc, rect_.Left(), y, rect_.Right(), y);
}

double Plot::Argument(int index) const { return PlxPlot::Evaluate(arguments_, note_, index); }

// Values keep the order of children_, one for each, so an index into one fits the other; the pie's
// names rely on this.
std::vector<double> Plot::ForEachChild(int index) const {
    std::vector<double> values;
    values.reserve(children_.size());
    for (Node const* child : children_)
        values.push_back(PlxPlot::Evaluate(arguments_, child, index));
    return values;
}

// Subtracts in long double, which, where it is wider, keeps extreme ranges from overflowing. When
// low equals high, a value equal to both gives 0. A low above high turns the scale over: from 10
// to 0, the value 0 reaches the full length.
double Plot::Scaled(double value, double low, double high, double length) {
    long double range = static_cast<long double>(high) - low;
    if (range == 0) range = 1;
    long double const scaled = (static_cast<long double>(value) - low) * length / range;
    // Tested before the clamp, which would let NaN through.
    if (std::isnan(scaled)) return 0.0;
    return static_cast<double>(std::clamp(scaled, -kFarAway, kFarAway));
}

}  // namespace plx
