#pragma once

// The timeline's layout: the notes of the shown container as bars along a time axis, stacked in
// horizontal bands by their TimelineBand, with undated notes in a "NO DATE" area and notes wholly
// outside the range in an "OUT OF RANGE" area at the left. Each prepare pass reads the settings
// record again from the container, chooses the range (TimelineLayoutRanger), assigns the notes to
// bands and measures and stacks them band by band (TimelineBandList, TimelineLayoutMeasurement);
// the tracker (TimelineLayoutTracker) decides which notes are shown and carries out every drag.
//
// The settings record belongs to the holder's layout map; without a holder the accessors answer
// "StartDate", "EndDate" and a view margin of 32, and the setters do nothing.
//
// Ownership: owns its ranger and tracker and holds the band list by value; points to the host and
// the container without owning them. Main thread only, inside the host's passes and events.

#include <memory>
#include <string>

#include "drawing/layout/LayoutPolicy.h"
#include "model/NodeFacade.h"
#include "views/timeline/TimelineBand.h"

namespace plx {

class LinkBundle;
class TimelineInfo;
class TimelineLayoutRanger;
class TimelineLayoutTracker;

class TimelineLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kSmallestWidth = 150.0;
    static constexpr double kLargestWidth = 1000000.0;
    static constexpr double kBottomRoom = 50.0;

    TimelineLayoutPolicy();
    ~TimelineLayoutPolicy() override;

    std::unique_ptr<LayoutPolicy> Clone() const override;
    void Prepare(PlxMapItemHolder* view, LayoutHolder* holder, Node* container) override;
    void Layout(PlxMapItemHolder* view, LayoutHolder* holder, Node* container) override;
    void SelectAll() override;
    bool UsesBackdrop() const override { return true; }
    void TrackStartDate(LayoutInfo* info, double x, double offset) override;
    void TrackEndDate(LayoutInfo* info, double x, double offset) override;
    void TrackDrag(LayoutInfo* info, SPoint const& point, SPoint const& offset,
                   signed char shift) override;
    void ViewWasResized() override { UpdateBounds(); }
    // Keeps the width within 150 … 1,000,000 points; a factor that is not finite or not above 0
    // changes nothing. Always handled here.
    bool Magnify(double factor) override;
    double Margin() const override;
    double ViewMargin() const override;

    virtual void LayoutAgain();
    virtual bool LayoutAfterResize() const { return false; }
    // A note may be made anywhere: x and y become the point's.
    bool CanCreateAt(double scale, SPoint const& point, Node const* container, double& x,
                     double& y) const override;
    virtual bool CanScroll() const { return true; }
    virtual float ArrowSize() const { return 5; }
    virtual bool IsTimeline() const { return true; }
    virtual double Width() const;
    virtual void MouseUp();
    virtual void BandsHaveChanged();
    virtual TimelineInfo* GetTimeline() const;
    virtual std::string StartAttribute() const;
    virtual std::string EndAttribute() const;
    virtual LayoutInfo* GetInfo(Node const* note) const;
    virtual bool IsDragging(LayoutInfo const* info) const;
    virtual bool Locked() const;
    virtual void Locked(bool flag);
    virtual double MinWidth() const;
    virtual TimelineBandList& Bands() { return bands_; }
    virtual TimelineBandList const& Bands() const { return bands_; }
    virtual NodeFacade Container() const { return NodeFacade(container_); }
    virtual LinkBundle LinksFor(Node const* note) const;
    // Gives a note made at (x, y) the date at x in the timeline's start attribute, the band at y,
    // and a free place on its parent's map.
    void NewlyCreated(Node* note, double x, double y) override;
    virtual void PositionAdornments();
    virtual void ChooseAttributes(Node const* container);
    virtual bool IsEditable() const;
    virtual void SaveTimelineState();
    virtual void SetStartAttribute(std::string const& name);
    virtual void SetEndAttribute(std::string const& name);

    TimelineLayoutTracker& Tracker() { return *tracker_; }
    TimelineLayoutRanger& Ranger() { return *ranger_; }

    // The font measures of the measurement, the base policy's (tests fix them).
    double MeasureLineHeight(SFont const& font) const { return LineHeight(font); }
    double MeasureTextWidth(SFont const& font, std::string const& text, SRect const& r) const {
        return TextWidth(font, text, r);
    }
    double MeasureNeededHeight(SFont const& font, std::string const& text, SRect const& r) const {
        return NeededHeight(font, text, r);
    }

protected:
    void DoFinish(Node* container) override;
    void UpdateBounds() const override;
    SRect AdjustMargins(SRect const& rect, SRect const& other) const override;
    SFont GetFont(LayoutInfo const* info) const override;
    // A fresh policy of the same kind, for Clone.
    virtual std::unique_ptr<TimelineLayoutPolicy> MakeEmpty() const;

private:
    void BandPass();

    Node* container_ = nullptr;
    std::unique_ptr<TimelineLayoutRanger> ranger_;
    std::unique_ptr<TimelineLayoutTracker> tracker_;
    TimelineBandList bands_;
};

}  // namespace plx
