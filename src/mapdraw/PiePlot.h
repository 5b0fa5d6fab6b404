#pragma once

// The "pie" chart: pie(value, minimum, maximum). A disc divided among the counted children in
// proportion to their values, in the colours of the note's "PlotColorList" (";"-separated; black
// and white alternate when it names fewer than two), from the top clockwise ("Direction" false)
// or from the right counter-clockwise (true). A plot rectangle more than half again as wide as
// it is high keeps the disc at its left and lists the children in a legend beside it; otherwise
// the disc is centred and large segments carry their child's name. With no children, or values
// summing to 0, one dark sector shows the note's own value within minimum and maximum (0 and
// 100 by default).
//
// Main thread only, with the document's model lock held.

#include "foundation/ArgList.h"
#include "mapdraw/Plot.h"

namespace plx {

class PiePlot : public Plot {
public:
    PiePlot(LayoutInfo const* record, PlxPlot const& description, SRect const& rect);

    void Scale() override;
    void OptionalScalingArguments() override;
    void DrawSelf(DC* dc) override;

    virtual void DrawPie(DC* dc, SRect const& rect);
    virtual void DrawSimplePie(DC* dc, SRect const& rect);
    // A colour of the note's document by name (its colour table's names and values).
    virtual PColor GetColor(std::string const& name) const;
    // The colour list's item at index, repeating the list.
    virtual PColor GetColor(int index) const;
    virtual void DrawLabel(DC* dc, SRect const& rect, PColor const& colour, Node const* note);
    virtual void DrawPieSegments(DC* dc, SRect const& rect);
    virtual void DrawPieLabels(DC* dc, SRect const& rect);
    virtual void DrawLegend(DC* dc);
    // The disc's square within the plot rectangle, inset by 2.
    virtual SRect PieRect() const;
    // The plot rectangle is more than 1.5 times as wide as it is high.
    virtual bool HasLegend() const;
    // Beside the disc, centred on it; empty without a legend.
    virtual SRect LegendRect() const;
    virtual void DrawSwatch(DC* dc, int index, SRect const& rect);
    // One legend row.
    virtual double LegendHeight() const { return 16.0; }

    double Sum() const { return double(sum_); }
    double BarRatio() const { return barRatio_; }
    ArgList const& ColourList() const { return colours_; }
    int Direction() const { return direction_; }

protected:
    // The segments' angles, as DrawPieSegments walks them: for each value its start and its
    // sweep (negative when the segment turns the other way).
    struct Segment {
        double start = 0;
        double sweep = 0;
    };
    std::vector<Segment> Segments() const;

    // Summed wider than a double, so that values near the largest still divide the disc.
    long double sum_ = 0;
    double barRatio_ = 0;
    ArgList colours_;
    int direction_ = -1;
};

}  // namespace plx
