#pragma once

// The timeline's drawing: each note's bar under its title (a bracket as long as its span, or a
// tick and dot for an instant), its badge, link widget and end handles, and the dates shown
// above it while it is dragged; which part of an item or of the background lies under a point
// (band labels included); and once per drawing pass, through the scribe and the scale, the
// areas, bands, grid, markers and the date strip along the bottom.
//
// Geometry: a record's body is its item's bounds less half the layout's view margin (16) on
// every side; without an item view, its frame taken at the origin the same way.
//
// Ownership: owns the scribe of the last pass and the scale; the painters' makers are its own
// copies. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "views/timeline/TimelinePainters.h"

namespace plx {

class TimelineInfo;

// The parts of a timeline's item and background (those of the map's part codes that it uses).
enum TimelinePart : PlxPartCode {
    kTimelineBody = 11,
    kTimelineBackground = 13,
    kTimelineLinkWidget = 19,
    kTimelineBadge = 27,
    kTimelineStartHandle = 110,
    kTimelineEndHandle = 111,
    // The label of the band at index i is kTimelineBandLabel + i.
    kTimelineBandLabel = 200,
};

class TimelineDrawingPolicy : public DrawingPolicy {
public:
    static constexpr double kTimelineHeight = 48.0;
    static constexpr double kViewMargin = 8.0;

    explicit TimelineDrawingPolicy(TimelinePainters painters = {});
    ~TimelineDrawingPolicy() override;

    std::unique_ptr<DrawingPolicy> Clone() const override;
    void EditSettings(VaskelTab* tab, PlxMapView* view) override;
    bool HasSettingsWidget() const override { return true; }
    bool IsTimeline() const override { return true; }
    int FirstResizeHandle() const override { return kTimelineStartHandle; }
    int LastResizeHandle() const override { return kTimelineEndHandle; }
    // A drag of a note's part changes its dates or band.
    void MouseDragged(platform::PEvent const& event, MapItemPart* part) override;
    void Draw(LayoutInfo const* info, SRect const& rect, LayoutMap& map, bool selected,
              bool key) override;
    void DrawNode(LayoutInfo const* info, SRect const& rect, LayoutMap& map,
                  bool flag) const override;
    void DrawBackground(LayoutMap& map, Node const* container, SRect const& rect) const override;
    void Finish(LayoutMap& map, Node const* container, SRect const& bounds) override;
    bool HasCaption() const override { return true; }
    bool DrawingLinks() const override { return true; }
    int BackgroundPart() const override { return kTimelineBackground; }
    bool CanShowAdornments() const override { return true; }
    SRect ResizeHandleRect(LayoutInfo const* info, int code) const override;
    SRect TitleRect(LayoutInfo const*, SRect const& rect) const override { return rect; }
    double HeightForTitle(LayoutInfo const* info, SRect const&) const override;
    SRect BodyRect(LayoutInfo const* info, SRect const&) const override { return Body(info); }
    SRect LinkWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* info, SRect const& rect) const override;
    bool CanEnactNeighborhoods() const override { return true; }
    PColor ChooseTextColor(Node const* note, PColor const& background) const override;
    SRect TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const override;

    virtual PlxPartCode GetPart(LayoutInfo const* info, LayoutMap& map, SPoint const& point) const;
    virtual double TimelineHeight() const { return timelineHeight_; }
    virtual void TimelineHeight(double height) { timelineHeight_ = height; }
    virtual void DrawOrnaments(LayoutMap& map, Node const* container, SRect const& rect) const;
    virtual void DrawTimeline(LayoutInfo const* info) const;
    virtual void DrawTheBadge(LayoutInfo const* info) const;
    virtual void DrawWidget(LayoutInfo const* info, bool selected) const;
    virtual bool HasBadge(LayoutInfo const* info) const { return info->HasBadge(); }
    virtual void DrawResizeHandles(LayoutInfo const* info) const;
    virtual void DrawTrackingFeedback(LayoutInfo const* info, LayoutMap& map) const;
    // 1 + the index of the band whose label holds the point; 0 for none.
    virtual int BandLabelHitBy(SPoint const& point, LayoutMap& map) const;
    virtual void HighlightBand(int index, LayoutMap& map);
    virtual void UnhighlightBand(int index, LayoutMap& map);
    virtual PColor GuideColor() const { return PColor::GuideColor(); }
    virtual void DrawAdornment(LayoutInfo const* info, SRect const& rect, bool selected) const;
    virtual std::string LabelFontName(LayoutInfo const* info) const;
    virtual std::unique_ptr<PStyle> CreateLabelStyle(LayoutMap& map, PColor const& colour) const;
    virtual std::unique_ptr<PStyle> CreateGuideStyle(LayoutInfo const* info,
                                                     int justification) const;
    virtual double ViewMargin() const { return kViewMargin; }

    // The note's body in its item's coordinates.
    virtual SRect Body(LayoutInfo const* info) const;
    TimelineScribe* Scribe() const { return scribe_.get(); }

private:
    TimelinePainters painters_;
    double timelineHeight_ = kTimelineHeight;
    std::unique_ptr<TimelineScribe> scribe_;
    std::unique_ptr<TimelineScaleStrip> scale_;
    // The strip along the bottom that the scale paints, as the last Finish found it.
    SRect strip_;
    // Where the dated span began in the last Finish, for the settings' width slider.
    double spanStart_ = 0;
    // Whether the item Draw paints is selected, while it paints.
    std::optional<bool> selected_;
};

}  // namespace plx
