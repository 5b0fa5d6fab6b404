/*
 * Splits a pattern text into a kind and an argument list, answers questions about the kind, and
 * draws the bar gauges. Charts are handed to Plot::Create. For a gauge, the arguments are
 * evaluated for the note, brought to a proportion of the range by Proportion, and turned into a
 * split position and, with a fourth argument, a marker position.
 */
#include "mapdraw/PlxPlot.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <vector>

#include "action/TrustGate.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/Plot.h"
#include "mapdraw/PlxPlotParser.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

// Gauges without arguments show half.
constexpr double kNoArgumentsRatio = 0.5;
constexpr double kDefaultMaximum = 100.0;

}  // namespace

PlxPlot::PlxPlot() = default;

PlxPlot::PlxPlot(std::string const& text) : input_(text) {
    // Most patterns are one word ("plain", "bar") or none: with nothing to group or escape, the
    // trimmed text is the kind, as the parser would read it, and there are no arguments.
    if (text.find_first_of("(\\") == std::string::npos) {
        name_ = PlxPlotParser::Trim(text);
        return;
    }
    // A text such as "bar(30, 0, 60)" comes here. Token must be read before Args, since both take
    // from the same stream.
    std::istringstream stream(text);
    PlxPlotParser parser(stream);
    name_ = parser.Token();
    args_ = ActionArgList(parser.Args(), ',');
}

PlxPlot::PlxPlot(PlxPlot const& other) = default;

PlxPlot& PlxPlot::operator=(PlxPlot const& other) {
    input_ = other.input_;
    name_ = other.name_;
    args_ = other.args_;
    return *this;
}

PlxPlot::~PlxPlot() = default;

std::unique_ptr<Plot> PlxPlot::CreatePlot(LayoutInfo const* record, SRect const& rect) const {
    return Plot::Create(record, *this, rect);
}

bool PlxPlot::IsPlot() const {
    return name_ == "plot" || name_ == "bargraph" || IsXYPlot() || IsPie() || IsRing();
}
bool PlxPlot::IsPlotOrBar(std::string const& pattern) {
    if (pattern.empty()) return false;
    PlxPlot const plot(pattern);
    return plot.IsPlot() || plot.IsBar();
}
bool PlxPlot::IsBar() const { return name_ == "bar" || name_ == "vbar"; }
bool PlxPlot::IsPie() const { return name_ == "pie"; }
bool PlxPlot::IsRing() const { return name_ == "ring"; }
bool PlxPlot::IsXYPlot() const { return name_ == "xyplot"; }

void PlxPlot::DrawBar(DC* dc, Node const* note, SRect const& rect) const {
    NodeFacade const facade(note);
    DrawBar(dc, note, rect, facade.GetColor("Color"), facade.GetColor("Color2"));
}

void PlxPlot::DrawBar(DC* dc, Node const* note, SRect const& rect, PColor const& colour,
                      PColor const& colour2) const {
    if (!dc) return;
    StDrawingState state(dc);
    bool const vertical = name_ == "vbar";
    double const ratio = ComputeBarRatio(note);
    double const target = ComputeTargetRatio(note);
    PColor const plotColour = NodeFacade(note).GetColor("PlotColor");
    // The marker takes the colour of the part it does not lie in, so that it stands out. With
    // ratio 0.3 and target 0.8 it lies in the rest, painted in colour, and is drawn in colour2.
    PColor const marker = target > ratio ? colour2 : colour;
    if (vertical) {
        // The filled part grows from the bottom, hence 1 - ratio: at height 40 and ratio 0.25 the
        // split is 30 below the top and the lowest 10 are filled.
        double const split = rect.Top() + std::round(rect.Height() * (1.0 - ratio));
        paint::Fill(dc, SRect(rect.Left(), rect.Top(), rect.Right(), split), colour);
        paint::Fill(dc, SRect(rect.Left(), split, rect.Right(), rect.Bottom()), colour2);
    } else {
        double const split = rect.Left() + std::round(rect.Width() * ratio);
        paint::Fill(dc, SRect(rect.Left(), rect.Top(), split, rect.Bottom()), colour2);
        // Rounding can carry the split past the right edge: a width of 10.6 at ratio 1 gives 11,
        // which leaves no rest to fill.
        if (rect.Right() - split > 0)
            paint::Fill(dc, SRect(split, rect.Top(), rect.Right(), rect.Bottom()), colour);
    }
    if (!HasTargetMarker()) return;
    SPoint from;
    SPoint to;
    if (vertical) {
        double const y = rect.Bottom() - target * rect.Height();
        from = {rect.Left(), y};
        to = {rect.Right(), y};
    } else {
        double const x = rect.Left() + target * rect.Width();
        from = {x, rect.Top()};
        to = {x, rect.Bottom()};
    }
    // A solid line goes first and a dotted one over it, so the marker colour shows in the gaps of
    // the plot colour. The dash stays set until the drawing state is restored at the end of the
    // method.
    paint::Stroke(dc, marker);
    paint::Draw(dc, from, to);
    paint::Stroke(dc, plotColour);
    Dotted(dc);
    paint::Draw(dc, from, to);
}

// Missing bounds fall back one by one: arguments 30 and 20 give (30 - 20) / (100 - 20) = 0.125.
double PlxPlot::ComputeBarRatio(Node const* note) const {
    if (args_.empty()) return kNoArgumentsRatio;
    int const n = args_.size();
    double const value = Evaluate(args_, note, 0);
    double const low = n >= 2 ? Evaluate(args_, note, 1) : 0.0;
    double const high = n >= 3 ? Evaluate(args_, note, 2) : kDefaultMaximum;
    return Proportion(value, low, high);
}

// Four arguments include both bounds, so no defaults are needed here: 30, 0, 60, 45 gives 45 / 60
// = 0.75.
double PlxPlot::ComputeTargetRatio(Node const* note) const {
    if (args_.size() < 4) return 0.0;
    return Proportion(Evaluate(args_, note, 3), Evaluate(args_, note, 1), Evaluate(args_, note, 2));
}

bool PlxPlot::HasTargetMarker() const { return args_.size() > 3; }

void PlxPlot::Dotted(DC* dc) {
    if (dc) dc->Dash(0.0, {2.0, 2.0});
}

double PlxPlot::Evaluate(ActionArgList const& args, Node const* note, int index) {
    if (!note || index < 0 || index >= args.size()) return 0.0;
    // Must stay in scope while the argument is evaluated, as it is what holds back trust questions
    // during drawing.
    TrustGate::StWithoutQuestions drawing;
    double const value = args.GetFor(note, index);
    return std::isfinite(value) ? value : 0.0;
}

// A reversed range works too: value 25 with low 100 and high 0 gives -75 / -100 = 0.75. Equal
// bounds are caught first, as they would divide by zero.
double PlxPlot::Proportion(double value, double low, double high) {
    if (high == low) return 0.0;
    // Differences of doubles do not overflow a long double.
    long double const ratio =
        (static_cast<long double>(value) - low) / (static_cast<long double>(high) - low);
    // Tested before the clamp, which would let a NaN through because its comparisons are all
    // false.
    if (std::isnan(ratio)) return 0.0;
    return static_cast<double>(std::clamp(ratio, 0.0L, 1.0L));
}

}  // namespace plx
