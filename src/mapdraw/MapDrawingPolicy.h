#pragma once

// The map view's drawing policy. It paints one note into its item view through a painter made
// for the note's kind (MapScribe), answers where every area and widget of a map note lies (most
// through a painter made for the question), and carries the map's auto-size operations.
//
// Rectangles are in the item view's points, y downwards. Absent areas answer NoRect() or the
// all-zero rectangle; both are empty. Most queries work from the record's body rectangle and
// ignore the rectangle they are given; TitleRect, BodyRect and the title bars of containers and
// agents overwrite the record's title rectangle.
//
// The auto-size operations change the note's Width, Height or MapTextSize and answer whether
// they did; they register no undo step (the commands that call them do). Each refuses an
// invalid record and a note drawn inside its container; all but ExpandHorizontal refuse
// containers and agents too; none divides by a zero scale or base size, nor grows a note
// without a size.
//
// Main thread only.

#include "drawing/layout/DrawingPolicy.h"

namespace plx {

class MapScribe;

class MapDrawingPolicy : public DrawingPolicy {
public:
    static constexpr double kStandardScale = 32.0;
    static constexpr double kNeighborhoodOpacity = 0.85;
    // The part code of the map's background.
    static constexpr int kBackgroundPart = 13;

    MapDrawingPolicy();
    ~MapDrawingPolicy() override;

    std::unique_ptr<DrawingPolicy> Clone() const override;
    bool HasSettingsWidget() const override { return true; }
    // The map's settings are its background's.
    void EditSettings(VaskelTab* tab, PlxMapView* view) override;
    bool IsMap() const override { return true; }
    // The drags and the release of a note's part on the map.
    void MouseDragged(platform::PEvent const& event, MapItemPart* part) override;
    void MouseUp(platform::PEvent const& event, MapItemPart* part) override;
    bool CanZoom() const override { return true; }
    void Draw(LayoutInfo const* info, SRect const& rect, LayoutMap& map, bool selected,
              bool keyWindow) override;
    // Its notes draw the underlay first, with a kept body in one picture.
    bool DrawsUnderlays() const override { return true; }
    bool HasShadow() const override { return true; }
    bool HasSubtitle() const override { return true; }
    bool HasCaption() const override { return true; }
    bool DrawingLinks() const override { return true; }
    int BackgroundPart() const override { return kBackgroundPart; }
    double BaseTextSize(Hypertext const* document) const override;
    bool CanShowAdornments() const override { return true; }
    PColor GetBackgroundColor(LayoutInfo const* info) const override;
    SRect ResizeHandleRect(LayoutInfo const* info, int handle) const override;
    SRect TitleRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect TitleBarRect(LayoutInfo const* info, SRect const& rect) const override;
    // A note without children has a title bar as high as its body; the bar above an interior is
    // the one its container painter draws.
    double InteriorTitleBarHeight(LayoutInfo const* info, SRect const& rect) const override;
    double HeightForTitle(LayoutInfo const* info, SRect const& rect) const override;
    double HeightForSubtitle(LayoutInfo const* info, SRect const& rect) const override;
    SRect BodyRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect PrototypeRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect LinkWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect TitleBarAdjustRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect GetGridWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect GetStickyWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect GetLockWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect GetLeafWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect GetLeafDirectionWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect GetLeafShapeWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect CaptionRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect SummaryTableWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    bool ExpandVertical(LayoutInfo* info) override;
    bool ExpandHorizontal(LayoutInfo* info) override;
    bool ExpandProportionately(LayoutInfo* info) override;
    bool ShrinkToFit(LayoutInfo* info) override;
    void SetNeighborhoodOpacity(double opacity) override { neighborhoodOpacity_ = opacity; }
    double NeighborhoodOpacity() const override { return neighborhoodOpacity_; }
    bool CanEnactNeighborhoods() const override { return true; }
    SRect TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const override;
    // One painter answers all three.
    TitleFieldAreas TitleAreasForField(LayoutInfo* info, SRect const& rect) const override;
    bool CanComputeSize() const override { return true; }

    virtual double StandardScale() const { return kStandardScale; }
    // A quarter of a map unit, in the record's points.
    virtual double Radius(LayoutInfo const* info) const;

private:
    // The painter's title rectangle `title` inside the border, short of the badge.
    SRect TitleDrawingRectIn(MapScribe const& painter, LayoutInfo const* info,
                             SRect const& title) const;
    // Resizes the note at once, without an undo step of its own.
    static void Resize(LayoutInfo* info, double width, double height, SPoint const& topLeft);

    double neighborhoodOpacity_ = kNeighborhoodOpacity;
};

}  // namespace plx
