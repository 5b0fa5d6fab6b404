#pragma once

// The "xyplot" chart: xyplot(x, y, y minimum, y maximum, target). Each counted child is a point
// at its x and y; the points are joined in order of x (not of the children), each marked with a
// small square, and the area under them is shaded from the plot colour down to a quarter of it.
// The x range is always that of the x values; the y range is theirs unless given.
//
// Main thread only, with the document's model lock held.

#include <utility>

#include "mapdraw/Plot.h"

namespace plx {

class XYPlot : public Plot {
public:
    // Orders (x, y) pairs by x; pairs of equal x keep no defined order.
    struct XYComparator {
        bool operator()(std::pair<double, double> const& a,
                        std::pair<double, double> const& b) const {
            return a.first < b.first;
        }
    };

    XYPlot(LayoutInfo const* record, PlxPlot const& description, SRect const& rect);

    void Scale() override;
    void OptionalScalingArguments() override;
    void DrawSelf(DC* dc) override;

    std::vector<double> const& SecondValues() const { return secondValues_; }
    std::vector<double> const& ScaledSecondValues() const { return scaledSecondValues_; }
};

}  // namespace plx
