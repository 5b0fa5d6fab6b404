#pragma once

// The timeline settings of one view, kept by its layout map: the time range shown, where the
// "NO DATE" area, the "OUT OF RANGE" area and the dated span begin along x, the span's width in
// points, the margins, the colours and font read from the shown container, the names of the
// start and end attributes, the lock flag, the band labels, and what one pass leaves for the next
// drawing (band ends, grid positions). It also turns a note's dates into an x and a bar length,
// and an x back into a date.
//
// Every prepare pass of the timeline sets it again; only the width survives from pass to pass
// (a zoom's). A missing date is STime::Never; the answers for it are neutral (no bar, the no-date
// area). The record never divides by a zero span or a zero width.
//
// Ownership: owns its font. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/STime.h"
#include "graphics/PColor.h"
#include "graphics/SFont.h"

namespace plx {

class LayoutInfo;
class Node;

class TimelineInfo {
public:
    static constexpr double kDefaultWidth = 1000.0;
    static constexpr double kAreaWidth = 200.0;

    TimelineInfo();
    virtual ~TimelineInfo();
    TimelineInfo(TimelineInfo const&) = delete;
    TimelineInfo& operator=(TimelineInfo const&) = delete;

    // The attribute that the container's setting names, or the fallback when it names no
    // attribute the document knows.
    static std::string AttributeNamed(Node const* container, char const* setting,
                                      char const* fallback);

    // The geometry of a pass: areas at 0, 200 and 400, margins; a width a zoom set stays.
    virtual void Initialize();
    // Colours and font from the container; without one, the defaults (the font stays).
    virtual void For(Node const* container);
    virtual void SetFont(std::unique_ptr<SFont> font);
    // A copy of the font; "HelveticaNeue" 11 before any.
    virtual SFont GetFont() const;
    virtual STime First() const { return first_; }
    virtual void SetFirst(STime const& moment) { first_ = moment; }
    virtual STime Last() const { return last_; }
    virtual void SetLast(STime const& moment) { last_ = moment; }
    // The note's start (end) clamped to the range; never stays never; an end that is never
    // gives the start.
    virtual STime EffectiveStart(LayoutInfo const* info) const;
    virtual STime EffectiveEnd(LayoutInfo const* info) const;
    virtual bool HasNoDate(Node const* note) const;
    virtual bool HasNoDate(LayoutInfo const* info) const;
    // Wholly before first or after last; an undated note never is.
    virtual bool IsOutOfRange(Node const* note) const;
    virtual bool IsOutOfRange(LayoutInfo const* info) const;
    // The x of the note's start: in an area at its margin, or along the dated span.
    virtual double XPosition(LayoutInfo const* info) const;
    virtual double XNoDate() const { return xNoDate_; }
    virtual double Margin() const { return margin_; }
    virtual double XOutOfRange() const { return xOutOfRange_; }
    virtual void SetXOutOfRange(double x) { xOutOfRange_ = x; }
    virtual double XStart() const { return xStart_; }
    virtual void SetXStart(double x) { xStart_ = x; }
    virtual double Width() const { return width_; }
    virtual void SetWidth(double width) { width_ = width; }
    virtual double MinWidth() const { return minWidth_; }
    virtual double ViewMargin() const { return viewMargin_; }
    // The length in points of the note's bar (not a position); 0 in the areas.
    virtual double XEnd(LayoutInfo const* info) const;
    // The width of the note's frame before margins.
    virtual double Width(LayoutInfo const* info) const;
    // The moment at x, the inverse of the scale's placement: never when the width is not above 0
    // or the range has no real first or last.
    virtual STime DateFor(double x) const;
    virtual std::string StartAttribute() const { return startAttribute_; }
    virtual void SetStartAttribute(std::string const& name) { startAttribute_ = name; }
    virtual std::string EndAttribute() const { return endAttribute_; }
    virtual void SetEndAttribute(std::string const& name) { endAttribute_ = name; }

    bool Locked() const { return locked_; }
    void SetLocked(bool flag) { locked_ = flag; }
    std::string const& BandLabels() const { return bandLabels_; }
    void SetBandLabels(std::string const& labels) { bandLabels_ = labels; }
    PColor const& BackgroundColor() const { return background_; }
    PColor const& TimelineColor() const { return timelineColor_; }
    PColor const& BandLabelColor() const { return bandLabelColor_; }
    double TextSize() const { return textSize_; }
    void SetTextSize(double size) { textSize_ = size; }

    void BandEndsAt(double y) { bandEnds_.push_back(y); }
    std::vector<double> const& BandEnds() const { return bandEnds_; }
    void ClearBands() { bandEnds_.clear(); }
    std::vector<double> const& GridPositions() const { return grid_; }
    void SetGridPositions(std::vector<double> positions) { grid_ = std::move(positions); }

private:
    // The note's value of the start (end) attribute; never when it has none.
    STime StartOf(Node const* note) const;
    STime EndOf(Node const* note) const;
    STime Clamped(STime const& moment) const;
    // last − first in seconds; 0 when either is never or the span is not finite.
    double Span() const;

    double xNoDate_ = 0;
    double xOutOfRange_ = 0;
    double xStart_ = 0;
    double minWidth_ = 0;
    double margin_ = 0;
    double viewMargin_ = 32;
    STime first_;
    STime last_;
    std::string startAttribute_;
    std::string endAttribute_;
    bool locked_ = false;
    std::vector<double> bandEnds_;
    std::vector<double> grid_;
    std::string bandLabels_;
    PColor background_ = PColor::Black();
    PColor timelineColor_ = PColor::Black();
    PColor bandLabelColor_ = PColor::Black();
    std::unique_ptr<SFont> font_;
    double textSize_ = 0;
    double width_ = 0;
};

}  // namespace plx
