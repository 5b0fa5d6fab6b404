#pragma once

// The date strip along the bottom of a timeline view: a gradient in the container's scale
// colours, the words "NO DATE" and "OUT OF RANGE" over those two areas, and tics with date
// labels along the dated span. A worker (PlxTimelineScaleWorker.h), chosen by how many points a
// day takes, walks the tics; the x of every grid tic is kept (GridPositions) so the grid lines
// above the strip can be drawn at the same places later in the pass.
//
// The scale places dates by the plain values it is given (TimelineScaleSpan: the timeline's
// range, area edges, margin and width), the same placement the timeline's DateFor inverts:
//   x = margin + x start + (moment - first) / (last - first) * width.
// Drawing costs at most in proportion to the strip's width, whatever the range: a range with
// no real first or last, or no width, gets no tics.
//
// Made once per drawing policy and kept; its context and frame are given again in every pass.
// Main thread only, inside the view's drawing.

#include <vector>

#include "foundation/STime.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "views/timeline/TimelinePainters.h"

namespace plx {

class DC;
class Node;
class TimelineInfo;

// Where a timeline puts its dates along x, as its settings record holds them.
struct TimelineScaleSpan {
    STime first = STime::Never();
    STime last = STime::Never();
    double xNoDate = 0;      // left edge of the "NO DATE" area
    double xOutOfRange = 0;  // left edge of the "OUT OF RANGE" area
    double xStart = 0;       // left edge of the dated span
    double margin = 0;       // inner margin of the dated span
    double width = 0;        // length in points of the dated span, first to last

    // The timeline's placement as its record holds it for the pass.
    static TimelineScaleSpan Of(TimelineInfo const& timeline);
};

class PlxTimelineScale : public TimelineScaleStrip {
public:
    // The strip's labels and the words over the areas.
    static constexpr char const* kFontName = "HelveticaNeue";
    static constexpr double kFontSize = 11;
    static constexpr char const* kNoDate = "NO DATE";
    static constexpr char const* kOutOfRange = "OUT OF RANGE";

    PlxTimelineScale() = default;
    ~PlxTimelineScale() override = default;
    PlxTimelineScale(PlxTimelineScale const&) = delete;
    PlxTimelineScale& operator=(PlxTimelineScale const&) = delete;

    void SetDC(DC* dc) { dc_ = dc; }
    DC* GetDC() const { return dc_; }
    // The strip, in the view's coordinates (flipped: y grows downward).
    void SetFrame(SRect const& frame) { frame_ = frame; }
    SRect const& Frame() const { return frame_; }
    void SetSpan(TimelineScaleSpan const& span) { span_ = span; }
    TimelineScaleSpan const& Span() const { return span_; }
    Node const* Container() const { return container_; }

    // The whole strip for the container: nothing without a context.
    virtual void Draw(Node const* container);
    // The same, given the context, the strip and the placement first.
    void Draw(DC* dc, SRect const& frame, TimelineInfo const& timeline,
              Node const* container) override;
    // The gradient from the bottom colour at the strip's bottom to the top colour at its top.
    virtual void DrawBackground();
    // "NO DATE" and "OUT OF RANGE" over the areas that have a width; the tics' stroke colour.
    virtual void LabelBins();
    // Forgets the grid positions and draws the tics through a worker made for this drawing.
    virtual void DrawTics();

    // The container's TimelineScaleColor and TimelineScaleColor2 as Draw last read them; black
    // and white without a container.
    PColor const& BottomColor() const { return bottomColor_; }
    PColor const& TopColor() const { return topColor_; }
    // Black or white, whichever reads on the top colour.
    PColor const& LabelColor() const { return labelColor_; }

    // The x of each grid tic of the last DrawTics, left to right.
    std::vector<double> const& GridPositions() const override { return gridPositions_; }
    void AddGridPosition(double x) { gridPositions_.push_back(x); }

private:
    DC* dc_ = nullptr;
    SRect frame_;
    TimelineScaleSpan span_;
    Node const* container_ = nullptr;
    PColor bottomColor_ = PColor::Black();
    PColor topColor_ = PColor::White();
    PColor labelColor_ = PColor::Black();
    std::vector<double> gridPositions_;
};

}  // namespace plx
