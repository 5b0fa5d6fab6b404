#pragma once

// Paints for the note painters: a container's or agent's interior in the background of its own
// map (colours, pattern, fill picture), its title bar in the note's own colours and pattern, and
// a note's own pattern or chart in a rectangle. Made for one call.
//
// Main thread only.

#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class SShape;

class PlxContainerFill {
public:
    // The fill picture shows only above this opacity.
    static constexpr float kLeastFillOpacity = 0.25f;

    PlxContainerFill(LayoutInfo const* info, SRect const& bounds, DC* dc);

    void SetNeighborhoodOpacity(double opacity) { neighborhoodOpacity_ = opacity; }
    // The interior; charts named by the map's pattern give a plain fill. The context's opacity
    // is left as the fill picture set it.
    void Fill();
    // The title bar clipped to the outline, with no fallback for an unknown pattern.
    void FillTitleBar(SRect const& titleBar, SShape const& outline);
    // The note's own pattern or chart in the bounds.
    void DrawPlot();
    void DoFill();
    void DrawGraph();
    void DrawBar();
    // The title bar's opacity: the note's, dimmed outside the neighbourhood (never for
    // adornments) and by its container's inside one.
    double Opacity() const;
    static bool IsPlot(std::string const& pattern);

private:
    SRect bounds_;
    DC* dc_;
    LayoutInfo const* info_;
    double neighborhoodOpacity_ = 1.0;
    PColor colour_;
    PColor colour2_;
    std::string pattern_;
    std::string fill_;
};

}  // namespace plx
