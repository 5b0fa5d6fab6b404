#pragma once

// Turns one note's layout record into its place on the timeline for one prepare pass: its flags
// and kind (undated, out of range, instant or span), its x and bar length from the settings
// record, its frame from the size of its title, and its y by stacking it below the notes of its
// band that it overlaps. Adornments get frames from the top of the view to just above the last
// band's boundary.
//
// A record being dragged keeps its frame and y: it follows the mouse, not the layout.
//
// Ownership: points back to the policy, which makes one per pass and hands it to the band list.
// Main thread only.

#include <cstdint>

#include "graphics/SFont.h"
#include "graphics/SRect.h"

namespace plx {

class LayoutInfo;
class LayoutMap;
class Node;
class NodeVector;
class TimelineBand;
class TimelineInfo;
class TimelineLayoutPolicy;

// A note's kind in the timeline, as its record keeps it (LayoutInfo::TimelineItemType).
enum class TimelineItemKind : std::int32_t {
    kNoDate = -1,
    kOutOfRange = -2,
    kSpan = 0,
    kInstant = 1,
};

class TimelineLayoutMeasurement {
public:
    static constexpr double kTop = 20.0;
    static constexpr double kLeftBadgeSpace = 16.0;
    static constexpr double kRightTextInset = 16.0;
    static constexpr double kAdornmentHeight = 100.0;
    static constexpr double kStackGap = 5.0;
    static constexpr int kMostOverlapping = 200;

    explicit TimelineLayoutMeasurement(TimelineLayoutPolicy* policy) : policy_(policy) {}
    virtual ~TimelineLayoutMeasurement() = default;

    TimelineInfo* Timeline() const;
    // The settings record's view margin; 32 without one.
    double ViewMargin() const;
    SFont GetFont(LayoutInfo const* info) const;
    LayoutMap* Layout() const;
    bool IsDragging(LayoutInfo const* info) const;
    bool HasNoDate(LayoutInfo const* info) const;
    bool IsOutOfRange(LayoutInfo const* info) const;
    bool IsInTimeline(LayoutInfo const* info) const;
    TimelineItemKind TimelineItemType(LayoutInfo const* info) const;

    virtual void InitializeInfo(LayoutInfo* info);
    virtual void Measure(LayoutInfo* info);
    virtual SRect CalculateTextRect(LayoutInfo* info, SFont const& font);
    virtual double YPosition(LayoutInfo* info, TimelineBand const& band);
    // Where the note comes to rest from y below the notes in its way, given in any order: the
    // place does not depend on it.
    virtual double AdjustYPosition(LayoutInfo* info, NodeVector const& notes, double y);
    virtual void Update(LayoutInfo* info, double y);
    virtual double AdornmentHeight(LayoutInfo* info, SRect const& rect);
    virtual void PositionAdornment(LayoutInfo* info, SRect const& rect);

private:
    TimelineLayoutPolicy* policy_;
};

}  // namespace plx
