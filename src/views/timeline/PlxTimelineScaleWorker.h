#pragma once

// The tics of a timeline's scale strip, walked by one worker per drawing. The base class walks
// the moments from StartTime by Advance while they lie before the range's last moment and left
// of the strip's right edge, and draws each tic: a grid tic runs through the strip and up the
// view (its x goes to the scale's grid positions) and is labelled; other tics are major (the
// strip's lower two thirds) or minor (its lower third). The subclasses space the tics:
//
//   PlxTimelineScaleHours    00:01 and each hour after; grid at midnight, major at noon
//   PlxTimelineScaleDays     each midnight; grid (and a date label) on Sundays
//   PlxTimelineScaleMonths   the 1st of each month; every tic a labelled grid tic
//   PlxTimelineScaleYears    1 January of each year; every tic labelled with its year
//   PlxTimelineScaleDecades  1 January every `step` years (10, or 100, 1000 ... when ten years
//                            would crowd); grid and year label every ten steps, major every five
//
// CreateFor chooses by how many points a day takes. The walk ends when Advance does not move
// the moment on, and never makes more tics than the strip has points, so no date from a file can
// stall painting. A label is drawn only where its box is wider than 50 points.
//
// A worker lives for one DrawTics of its scale. Main thread only.

#include <memory>
#include <string>

#include "foundation/STime.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class PlxTimelineScale;

// Which worker a scale chose.
enum class TimelineScaleUnit { kHours, kDays, kMonths, kYears, kDecades };

class PlxTimelineScaleWorker {
public:
    // A label needs a box wider than this.
    static constexpr double kMinimumLabelWidth = 50;
    // Labels start this far right of their tic.
    static constexpr double kLabelInset = 4;
    // Decade tics closer than this widen to centuries, millennia and so on.
    static constexpr double kMinimumYearStep = 5;
    // The colour of the tics drawn up the view: the scribe's no-date colour.
    static constexpr PColor kGridTicColor = PColor(57344, 57344, 65535);

    // The worker for the scale's range and width; none when the range has no real first or
    // last, is empty or has no width to spread over.
    static std::unique_ptr<PlxTimelineScaleWorker> CreateFor(PlxTimelineScale& scale);

    explicit PlxTimelineScaleWorker(PlxTimelineScale& scale);
    virtual ~PlxTimelineScaleWorker() = default;
    PlxTimelineScaleWorker(PlxTimelineScaleWorker const&) = delete;
    PlxTimelineScaleWorker& operator=(PlxTimelineScaleWorker const&) = delete;

    virtual TimelineScaleUnit Unit() const = 0;

    STime const& First() const;
    STime const& Last() const;
    // Last minus first, in seconds.
    double Interval() const;
    SRect const& Frame() const;
    DC* GetDC() const;
    STime const& TheTime() const { return theTime_; }
    double XPos() const { return xpos_; }

    // Walks and draws every tic.
    virtual void Draw();
    // The x of TheTime.
    double XPositionForTime() const;
    // One tic at XPos: nothing left of the dated span.
    void Tic();
    // The grid tic: through the strip, then up the view.
    void TicAndGrid();
    // Up the view from its top to the strip, in the grid colour; records the grid position.
    void DrawTic();
    void MinorTic();
    void MajorTic();
    // TheTime as a short date, or its year, right of the tic.
    void LabelTic();
    void LabelYear();
    // The text in the box, left-justified, when the box is wider than kMinimumLabelWidth.
    void Label(std::string const& text, SRect const& box);
    PColor LabelColor() const;

    // What the subclasses choose.
    virtual STime StartTime() const = 0;
    // The tic after TheTime.
    virtual STime Advance() const = 0;
    // The label of a grid tic.
    virtual void Label() { LabelTic(); }
    virtual bool IsGridTic() const { return true; }
    virtual bool IsMajorTic() const { return false; }

protected:
    PlxTimelineScale& scale_;
    STime theTime_ = STime::Never();
    double xpos_ = 0;
};

class PlxTimelineScaleHours : public PlxTimelineScaleWorker {
public:
    using PlxTimelineScaleWorker::PlxTimelineScaleWorker;
    TimelineScaleUnit Unit() const override { return TimelineScaleUnit::kHours; }
    STime StartTime() const override;
    STime Advance() const override;
    bool IsGridTic() const override;
    bool IsMajorTic() const override;
};

class PlxTimelineScaleDays : public PlxTimelineScaleWorker {
public:
    using PlxTimelineScaleWorker::PlxTimelineScaleWorker;
    TimelineScaleUnit Unit() const override { return TimelineScaleUnit::kDays; }
    STime StartTime() const override;
    STime Advance() const override;
    bool IsGridTic() const override;
};

class PlxTimelineScaleMonths : public PlxTimelineScaleWorker {
public:
    using PlxTimelineScaleWorker::PlxTimelineScaleWorker;
    TimelineScaleUnit Unit() const override { return TimelineScaleUnit::kMonths; }
    STime StartTime() const override;
    STime Advance() const override;
};

class PlxTimelineScaleYears : public PlxTimelineScaleWorker {
public:
    using PlxTimelineScaleWorker::PlxTimelineScaleWorker;
    TimelineScaleUnit Unit() const override { return TimelineScaleUnit::kYears; }
    STime StartTime() const override;
    STime Advance() const override;
    void Label() override { LabelYear(); }
};

class PlxTimelineScaleDecades : public PlxTimelineScaleWorker {
public:
    // Years per tic: 10, or a larger power of ten.
    PlxTimelineScaleDecades(PlxTimelineScale& scale, long step = 10);
    TimelineScaleUnit Unit() const override { return TimelineScaleUnit::kDecades; }
    long Step() const { return step_; }
    STime StartTime() const override;
    STime Advance() const override;
    bool IsGridTic() const override;
    bool IsMajorTic() const override;
    void Label() override { LabelYear(); }

private:
    long step_;
};

}  // namespace plx
