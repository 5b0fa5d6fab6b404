#pragma once

// A plot description, parsed from a note's "Pattern": kind(argument, argument, ...). The kinds
// "plot", "bargraph", "xyplot", "pie" and "ring" are charts, drawn by the drawable plot that
// CreatePlot makes for one drawing pass; "bar" and "vbar" are gauges that DrawBar draws itself.
// Any other kind (names are case-sensitive) is no plot, and the painters fill as usual.
//
// Every argument is an expression of the action language, read as a number for a note: the
// per-child ones for each counted child (Plot), the rest for the plot's own note. Expressions
// run inside layout and drawing passes, so they never put a trust question (a command they
// would run is refused and asked about later); a result that is not a finite number counts as 0.
//
// A plain value, copied freely. Main thread only, with the document's model lock held, as every
// drawing pass.

#include <memory>
#include <string>

#include "action/ActionArgList.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class Node;
class Plot;

class PlxPlot {
public:
    PlxPlot();
    explicit PlxPlot(std::string const& text);
    PlxPlot(PlxPlot const& other);
    PlxPlot& operator=(PlxPlot const& other);
    virtual ~PlxPlot();

    // The chart of the record's note in rect, for one drawing pass; never null (a description
    // that is no chart makes a plot that draws its background only).
    virtual std::unique_ptr<Plot> CreatePlot(LayoutInfo const* record, SRect const& rect) const;

    // "plot", "bargraph", "xyplot", "pie", "ring".
    virtual bool IsPlot() const;
    // "bar", "vbar".
    virtual bool IsBar() const;
    virtual bool IsPie() const;
    virtual bool IsRing() const;
    virtual bool IsXYPlot() const;

    // The gauge in the note's "Color" over its "Color2".
    virtual void DrawBar(DC* dc, Node const* note, SRect const& rect) const;
    // The gauge: the filled part in colour2, the rest in colour; a target marker when the
    // description has one. The drawing state is left as it was.
    virtual void DrawBar(DC* dc, Node const* note, SRect const& rect, PColor const& colour,
                         PColor const& colour2) const;

    virtual std::string const& Input() const { return input_; }
    virtual std::string const& Name() const { return name_; }
    virtual ActionArgList Arguments() const { return args_; }

    // The note's value within the range, 0...1: (value - minimum) / (maximum - minimum) of the
    // arguments (minimum 0 and maximum 100 by default); 0.5 without arguments, 0 for an empty
    // range.
    virtual double ComputeBarRatio(Node const* note) const;
    // The fourth argument within the range, 0...1; 0 with fewer than four arguments.
    virtual double ComputeTargetRatio(Node const* note) const;
    // More than three arguments.
    virtual bool HasTargetMarker() const;

    // Lines 2 points on, 2 off.
    static void Dotted(DC* dc);

    // Argument index of args for the note, as every plot reads its arguments: evaluated without
    // trust questions, a result that is not a finite number read as 0.
    static double Evaluate(ActionArgList const& args, Node const* note, int index);
    // (value - low) / (high - low) without overflow, clamped to 0...1; 0 for an empty range.
    static double Proportion(double value, double low, double high);

    // The kind tests of a pattern text, for painters that hold only the text.
    static bool IsPlot(std::string const& pattern) { return PlxPlot(pattern).IsPlot(); }
    static bool IsBar(std::string const& pattern) { return PlxPlot(pattern).IsBar(); }
    static bool IsPie(std::string const& pattern) { return PlxPlot(pattern).IsPie(); }
    static bool IsRing(std::string const& pattern) { return PlxPlot(pattern).IsRing(); }
    // Either of IsPlot and IsBar, the pattern read once; an empty pattern is neither.
    static bool IsPlotOrBar(std::string const& pattern);

private:
    std::string input_;
    std::string name_;
    ActionArgList args_;
};

}  // namespace plx
