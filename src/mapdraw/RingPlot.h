#pragma once

// The "ring" gauge: ring(value, minimum, maximum, target). A circular track in the note's
// "PlotColor" at a fifth of its strength, and over it the arc of the value within minimum and
// maximum (0 and 100 by default), centred on the ring's left; a ratio of 1 closes the ring. A
// target above 0 puts two ticks in "PlotBackgroundColor" where the arc would end at the target.
// No background, no legend; nothing in a rectangle 5 high or less.
//
// Main thread only, with the document's model lock held.

#include "mapdraw/PiePlot.h"

namespace plx {

class RingPlot : public PiePlot {
public:
    using PiePlot::PiePlot;

    void Draw(DC* dc) override;
    bool HasLegend() const override { return false; }
    void DrawSelf(DC* dc) override;

    virtual void DrawSimpleRing(DC* dc, SRect const& rect);
    virtual void DrawRingTarget(DC* dc, SRect const& rect);
    // The ring's line width in a square of rect's width.
    virtual double PenWidth(SRect const& rect) const { return rect.Width() / 10; }
};

}  // namespace plx
