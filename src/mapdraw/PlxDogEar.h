#pragma once

// The folded corner at the bottom right of a rectangular note that has text: a square of a
// quarter of the map scale (at most 24 points, none below a scale of 12) in the note's paper
// colour, edged in its text colour, with the fold in its colour.
//
// Main thread only.

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;

class PlxDogEar {
public:
    static constexpr double kLargest = 24.0;
    static constexpr double kSmallest = 3.0;

    void SetDc(DC* dc) { dc_ = dc; }
    void SetBounds(SRect const& bounds) { bounds_ = bounds; }
    void SetColor(PColor const& colour) { colour_ = colour; }
    void SetFrameColor(PColor const& colour) { frameColour_ = colour; }

    bool HasDogEar(LayoutInfo const* info) const;
    void Draw(LayoutInfo const* info);

private:
    DC* dc_ = nullptr;
    SRect bounds_;
    PColor frameColour_ = PColor::Black();
    PColor colour_ = PColor::Black();
};

}  // namespace plx
