/*
 * Draws paired x and y values as a joined, shaded line. The constructor reads the second child
 * values and their range, Scale turns both lists into offsets inside the plot rectangle, and
 * DrawSelf pairs those offsets by index, sorts them and paints. DrawSelf indexes the scaled lists,
 * so Scale has to run first.
 */
#include "mapdraw/XYPlot.h"

#include <algorithm>
#include <vector>

#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SPolygon.h"
#include "drawing/paint/SRectDrawing.h"

namespace plx {

namespace {

constexpr double kMarkRadius = 2.0;
constexpr double kShadeOpacity = 0.5;
constexpr double kShadeBottomAlpha = 0.25;

}  // namespace

XYPlot::XYPlot(LayoutInfo const* record, PlxPlot const& description, SRect const& rect)
    : Plot(record, description, rect) {
    secondValues_ = ForEachChild(1);
    if (!secondValues_.empty()) {
        auto const [low, high] = std::minmax_element(secondValues_.begin(), secondValues_.end());
        secondMinimum_ = *low;
        secondMaximum_ = *high;
    }
}

// Goes by the number of arguments: with four, both y limits replace the measured ones and the
// target keeps its value.
void XYPlot::OptionalScalingArguments() {
    int const n = arguments_.size();
    if (n >= 3) secondMinimum_ = Argument(2);
    if (n >= 4) secondMaximum_ = Argument(3);
    if (n >= 5) target_ = Argument(4);
}

void XYPlot::Scale() {
    // Comes first because it can replace the y range that the loops below scale against.
    OptionalScalingArguments();
    scaledValues_.clear();
    scaledSecondValues_.clear();
    double const width = rect_.Width();
    double const height = rect_.Height();
    for (double x : values_)
        scaledValues_.push_back(std::clamp(Scaled(x, minimum_, maximum_, width), 0.0, width));
    for (double y : secondValues_)
        scaledSecondValues_.push_back(
            std::clamp(Scaled(y, secondMinimum_, secondMaximum_, height), 0.0, height));
    // A target of 0 counts as no target, here and in DrawSelf.
    if (target_ != 0) targetHeight_ = Scaled(target_, secondMinimum_, secondMaximum_, height);
}

void XYPlot::DrawSelf(DC* dc) {
    int const n = Points();
    if (n == 0) return;
    StDrawingState state(dc);
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        pairs.emplace_back(scaledValues_[std::size_t(i)], scaledSecondValues_[std::size_t(i)]);
    // Being stable, the sort leaves points of equal x in child order.
    std::stable_sort(pairs.begin(), pairs.end(), XYComparator());

    double const left = rect_.Left();
    double const bottom = rect_.Bottom();
    SPolygon polygon;
    for (auto const& [x, y] : pairs) {
        // Offsets grow upwards but y grows downwards: with the bottom at 100, an offset of 30
        // lands at 70.
        SPoint const p(left + x, bottom - y);
        polygon.Add(p);
        SRect mark(p, p);
        mark.Inflate(kMarkRadius, kMarkRadius);
        paint::Paint(dc, mark);
    }
    {
        StDrawingState shade(dc);
        dc->Opacity(kShadeOpacity);
        // Carries the last point's height level to the right edge, then closes the area along the
        // bottom.
        polygon.Add(rect_.Right(), bottom - pairs.back().second);
        polygon.Add(rect_.Right(), bottom);
        polygon.Add(left, bottom);
        polygon.Clip(dc);
        PColor faded = plotColour_;
        faded.SetAlpha(kShadeBottomAlpha);
        paint::PlainGradient(dc, rect_, plotColour_, faded);
    }
    paint::Stroke(dc, PColor::Gray(8));
    if (target_ != 0) DrawTarget(dc);
}

}  // namespace plx
