#pragma once

// Paints what lies behind and between a timeline's notes, except the scale strip: the "NO DATE"
// and "OUT OF RANGE" areas at the left, the tinted background of the dated span, the bands in
// alternating colours with their labels, the grid lines at the scale's grid positions, the
// marker lines that drop from marked or selected notes, and a highlighted band label.
//
// The scribe draws from plain values (TimelineScribeValues: what the timeline's settings record
// holds for this pass) and asks its band maker for each band's rectangles and label, so it knows
// nothing of how bands are laid out. The bands are filled source-in and their labels written in
// copy mode: they act on what the background pass has painted so far, so the pass belongs in a
// transparent layer (DrawBackgroundLayer makes one), not on the window's opaque backing store.
//
// Made anew for every drawing pass and kept until the next, so band-label highlighting between
// passes uses the last pass's bands. Main thread only, inside the view's drawing.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/PColor.h"
#include "graphics/SFont.h"
#include "graphics/SRect.h"
#include "views/timeline/TimelinePainters.h"

namespace plx {

class DC;
class LayoutInfo;
class PStyle;

// What one drawing pass of a timeline shows, as its settings record holds it.
struct TimelineScribeValues {
    double xNoDate = 0;      // left edge of the "NO DATE" area
    double xOutOfRange = 0;  // its right edge, the left edge of the "OUT OF RANGE" area
    double xStart = 0;       // the dated span's left edge, the out-of-range area's right edge
    double width = 0;        // the dated span's length
    double margin = 0;       // the dated span's inner margin
    PColor background = PColor::White();
    PColor timeline = PColor(52428, 52428, 52428);  // the odd bands' tint
    PColor bandLabel = PColor(0, 0, 0, 0.25);       // the band labels
    std::string fontName = "HelveticaNeue";         // of the band labels
    double textSize = 0;                            // the drawing policy's
    std::vector<double> bandEnds;                   // the y where each band ends, in order
    std::vector<double> gridPositions;              // the x of the scale's grid tics
};

// One band as drawn: the area it fills, where its label goes, and the label.
struct TimelineScribeBand {
    int index = 0;  // its place among the bands present
    SRect rect;
    SRect labelRect;
    std::string label;
};

class PlxTimelineScribe : public TimelineScribe {
public:
    // The band at an index, across the bounds given, its label measured in the font given.
    using BandMaker =
        std::function<TimelineScribeBand(int index, SRect const& bounds, SFont const& font)>;

    static constexpr PColor kNoDateColor = PColor(57344, 57344, 65535);
    static constexpr PColor kOutOfRangeColor = PColor(65535, 65535, 57344);
    static constexpr char const* kNoDate = "NO DATE";
    static constexpr char const* kOutOfRange = "OUT OF RANGE";
    // Band labels darken by the first while fewer than kManyBands bands exist, else the second.
    static constexpr double kLabelDarkening = 0.15;
    static constexpr double kManyBandsLabelDarkening = 0.05;
    static constexpr int kManyBands = 6;

    PlxTimelineScribe(TimelineScribeValues values, BandMaker bands);
    ~PlxTimelineScribe() override;
    PlxTimelineScribe(PlxTimelineScribe const&) = delete;
    PlxTimelineScribe& operator=(PlxTimelineScribe const&) = delete;

    void SetDC(DC* dc) { dc_ = dc; }
    DC* GetDC() const { return dc_; }
    // The view's bounds less the scale strip at the bottom.
    void SetFrame(SRect const& frame) { frame_ = frame; }
    SRect const& Frame() const { return frame_; }
    TimelineScribeValues const& Values() const { return values_; }
    // The scale's grid tics of this pass, drawn after the scribe was made.
    void SetGridPositions(std::vector<double> positions) override {
        values_.gridPositions = std::move(positions);
    }

    PColor NoDateColor() const { return kNoDateColor; }
    PColor OutOfRangeColor() const { return kOutOfRangeColor; }

    // The dated span with its margins, from the top of the view to the frame's bottom.
    SRect Bounds() const;
    // 36, 28 or 20 points as the text size is above 16, above 8, or neither.
    double LabelSize() const override;
    // The band labels' style in the colour: the timeline's font at LabelSize, left-justified.
    std::unique_ptr<PStyle> CreateLabelStyle(PColor const& colour) const;

    virtual void DrawNoDate();
    virtual void DrawOutOfRange();
    // The two areas, then the dated span tinted with a quarter of the background colour.
    virtual void DrawBackground();
    // DrawBackground and DrawBands(colour) into a transparent layer of the frame, laid over the
    // context when done: the bands' blend modes then act on the pass's own pixels.
    void DrawBackgroundLayer(PColor const& bandColour) override;

    int NumberOfBands() const override;
    TimelineScribeBand BandInfo(int index) const;
    // Every band, even ones in the colour, odd ones in the colour mixed half with the
    // timeline's.
    virtual void DrawBands(PColor const& colour);
    void DrawBandWithIndex(int index, PColor const& colour);
    virtual void DrawBand(TimelineScribeBand const& band, PColor const& colour);
    // The label colour of a band, for a base colour: darkened as kLabelDarkening says.
    PColor BandLabelColor(PColor const& colour, int index) const;

    // A vertical line down the bounds at each grid position.
    void DrawGrid() override;
    double ViewMargin() const { return 8; }
    // The line from a marked (TimelineMarker) or selected note down to the scale.
    void DrawTimelineMarker(LayoutInfo const* record) override;

    // The band's label written over itself in bright red; nothing for a negative index.
    void HighlightBand(int index) override;
    // ...and back in its own colour.
    void UnHighlightBand(int index) override;

private:
    void WriteLabel(int index, PColor const& colour);

    TimelineScribeValues values_;
    BandMaker bands_;
    DC* dc_ = nullptr;
    SRect frame_;
};

}  // namespace plx
