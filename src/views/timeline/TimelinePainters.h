#pragma once

// What the timeline's drawing policy asks of its settings editor and of the two painters of the
// view as a whole: the scribe, which paints the areas, the bands with their labels, the grid and
// the markers, made anew for every drawing pass; and the scale, which paints the date strip along
// the bottom, made once per policy. The policy is given the makers when it is made (app/ installs
// them, MadeTimelinePainters), so that it paints and hit-tests its items whether or not they are
// there; without them nothing of the background is painted and no band label is hit.
//
// Main thread only, inside the host's drawing pass.

#include <functional>
#include <memory>
#include <vector>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class LayoutMap;
class Node;
class PlxMapView;
class TimelineInfo;

class TimelineScribe {
public:
    virtual ~TimelineScribe() = default;
    // The areas, the tinted span and the bands over it in the colour, as one layer: the bands'
    // blend modes act on what the pass itself painted.
    virtual void DrawBackgroundLayer(PColor const& bandColour) = 0;
    // The scale's grid tics of this pass, drawn after the scribe was made.
    virtual void SetGridPositions(std::vector<double> positions) = 0;
    virtual void DrawGrid() = 0;
    virtual void DrawTimelineMarker(LayoutInfo const* info) = 0;
    // How many bands the pass paints.
    virtual int NumberOfBands() const = 0;
    // The size of the band labels' text.
    virtual double LabelSize() const = 0;
    virtual void HighlightBand(int index) = 0;
    virtual void UnHighlightBand(int index) = 0;
};

class TimelineScaleStrip {
public:
    virtual ~TimelineScaleStrip() = default;
    // Paints the strip into the frame with the context, for the timeline's range and the
    // container's colours.
    virtual void Draw(DC* dc, SRect const& frame, TimelineInfo const& timeline,
                      Node const* container) = 0;
    // The x of each grid tic of the last Draw, left to right.
    virtual std::vector<double> const& GridPositions() const = 0;
};

struct TimelinePainters {
    // The scribe of one pass, painting with the context into the frame (the view less the
    // strip); the map outlives it (both belong to the view).
    std::function<std::unique_ptr<TimelineScribe>(LayoutMap& map, DC* dc, SRect const& frame)>
        scribe;
    std::function<std::unique_ptr<TimelineScaleStrip>()> scale;
    // Opens the settings of the view's shown container; the dated span begins at spanStart.
    std::function<void(PlxMapView& view, double spanStart)> settings;
};

}  // namespace plx
