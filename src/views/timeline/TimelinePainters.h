#pragma once

// What the timeline's drawing policy asks of its settings editor and of the two painters of the
// view as a whole: the scribe, which paints the areas, the bands with their labels, the grid and
// the markers, made anew for every drawing pass; and the scale, which paints the date strip along
// the bottom, made once per policy. The policy is given the makers when it is made (app/ installs
// them), so that it paints and hit-tests its items whether or not they are there; without them
// nothing of the background is painted and no band label is hit.
//
// Main thread only, inside the host's drawing pass.

#include <functional>
#include <memory>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class LayoutMap;
class Node;
class PlxMapView;

class TimelineScribe {
public:
    virtual ~TimelineScribe() = default;
    virtual void DrawBackground() = 0;
    virtual void DrawBands(PColor const& background) = 0;
    virtual void DrawGrid() = 0;
    virtual void DrawTimelineMarker(LayoutInfo const* info) = 0;
    // How many bands the last DrawBands painted.
    virtual int NumberOfBands() const = 0;
    // The size of the band labels' text.
    virtual double LabelSize() const = 0;
    virtual void HighlightBand(int index) = 0;
    virtual void UnhighlightBand(int index) = 0;
};

class TimelineScaleStrip {
public:
    virtual ~TimelineScaleStrip() = default;
    // Paints the strip into the frame with the context, for the container's range.
    virtual void Draw(DC* dc, SRect const& frame, Node const* container) = 0;
};

struct TimelinePainters {
    // The scribe of one pass, painting with the context into the frame (the view less the
    // strip).
    std::function<std::unique_ptr<TimelineScribe>(LayoutMap& map, DC* dc, SRect const& frame)>
        scribe;
    std::function<std::unique_ptr<TimelineScaleStrip>(LayoutMap& map)> scale;
    // Opens the timeline's settings for the container in the host view.
    std::function<void(PlxMapView& view, Node* container)> settings;
};

}  // namespace plx
