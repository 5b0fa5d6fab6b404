#pragma once

// A chart drawn inside a note for one drawing pass, made from its description by Create (or
// PlxPlot::CreatePlot): an XYPlot for "xyplot", a PiePlot for "pie", a RingPlot for "ring", and
// this class for the rest: "plot" (a filled line of the values) and "bargraph" (a filled step of
// bars); any other kind draws the background only.
//
// Construction evaluates the first argument for each counted child: the children of the plot's
// note (of its original, for an alias), first to last, without adornments, separators and
// hidden notes (deleted ones kept for undo). Draw evaluates the scaling arguments for the note
// itself and draws; nothing is kept for the next pass.
//
// Main thread only, with the document's model lock held, as every drawing pass.

#include <memory>
#include <vector>

#include "action/ActionArgList.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "mapdraw/PlxPlot.h"

namespace plx {

class DC;
class LayoutInfo;
class Node;

class Plot {
public:
    enum class Kind { kNone = -1, kLine = 0, kBars = 1, kXY = 2, kPie = 3, kRing = 4 };

    static std::unique_ptr<Plot> Create(LayoutInfo const* record, PlxPlot const& description,
                                        SRect const& rect);
    static std::unique_ptr<Plot> Create(LayoutInfo const* record, PlxPlot const* description,
                                        SRect const& rect);

    // A null record stands for no note: no values, neutral colours.
    Plot(LayoutInfo const* record, PlxPlot const& description, SRect const& rect);
    Plot(Plot const&) = delete;
    Plot& operator=(Plot const&) = delete;
    virtual ~Plot();

    // The background in "PlotBackgroundColor" at "PlotBackgroundOpacity" percent, then the
    // chart at three quarters opacity; nothing in a rectangle 2 high or less.
    virtual void Draw(DC* dc);
    // The number of values.
    virtual int Points() const;
    // Heights of the values above the bottom, and of the target.
    virtual void Scale();
    // Minimum, maximum and target from the second, third and fourth arguments, when given.
    virtual void OptionalScalingArguments();
    virtual void DrawSelf(DC* dc);
    virtual void PlotBars(DC* dc);
    virtual void PlotNormally(DC* dc);
    virtual void DrawTarget(DC* dc);

    Kind GetKind() const { return kind_; }
    std::vector<double> const& Values() const { return values_; }
    std::vector<double> const& ScaledValues() const { return scaledValues_; }
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    double Target() const { return target_; }
    double TargetHeight() const { return targetHeight_; }

protected:
    // Argument index for the plot's note.
    double Argument(int index) const;
    // Argument index for each counted child, in order.
    std::vector<double> ForEachChild(int index) const;
    // value's height above the bottom of a span of length for the range low...high (a range of 0
    // counts as 1), not clamped; a height a double cannot hold counts as 0.
    static double Scaled(double value, double low, double high, double length);

    PlxPlot const description_;
    LayoutInfo const* record_;
    Node const* note_;
    SRect rect_;
    PColor plotColour_;
    ActionArgList arguments_;
    // The counted children, in order; one value each.
    std::vector<Node const*> children_;
    std::vector<double> values_;
    std::vector<double> scaledValues_;
    std::vector<double> secondValues_;
    std::vector<double> scaledSecondValues_;
    double maximum_ = 1.0;
    double minimum_ = 0.0;
    double secondMaximum_ = 1.0;
    double secondMinimum_ = 0.0;
    double target_ = 0.0;
    double targetHeight_ = 0.0;
    Kind kind_ = Kind::kNone;
};

}  // namespace plx
