#pragma once

// The chart a note's Pattern may name, drawn over its body: the kind tests the body painters ask
// before they fill, and the plot itself.
//
// STAND-IN: replaced by PlxPlot. Plots and bars draw nothing yet; the kind tests are final.
//
// Main thread only.

#include <memory>
#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class Node;

class PlxPlot {
public:
    virtual ~PlxPlot() = default;

    // "plot", "bargraph", "xyplot", "pie", "ring": the patterns that name a chart.
    static bool IsPlot(std::string const& pattern);
    // "bar", "vbar": a bar that fills part of the body.
    static bool IsBar(std::string const& pattern);
    static bool IsPie(std::string const& pattern);
    static bool IsRing(std::string const& pattern);

    // The plot of the record's note in rect; never null.
    static std::unique_ptr<PlxPlot> CreatePlot(LayoutInfo const* record, SRect const& rect);

    virtual void Draw(DC* dc);
    // The note's bar in rect, in colour over colour2.
    virtual void DrawBar(DC* dc, Node const* note, SRect const& rect, PColor const& colour,
                         PColor const& colour2);
};

}  // namespace plx
