#pragma once

// The chart's painting. Each box is a note's item view, whose text field shows the title; this
// policy paints what surrounds the title in the box (icon, dashed leader lines, badge, colour
// swatch or link widget, checkbox, selection and drop highlights, and the expand widget at the
// right; a separator as a line) and, over the whole view, the elbow connectors from each open
// container to its children. It also says where those parts lie in a box.
//
// Geometry is relative to the rectangle R that the caller hands in (the item's body, in the
// item's own coordinates): checkbox at R's top left (when boxes have one), then icon, link widget
// and badge, then the title up to R's right edge; the expand widget in a 16-point square at R's
// right edge, centred vertically. The connectors are drawn in the view's coordinates from the
// records' frames.
//
// A note marked hidden (deleted, kept for undo) is never drawn.
//
// Main thread only.

#include <memory>
#include <string>

#include "views/OutlineRowsDrawingPolicy.h"

namespace plx {

class PNGImage;

class ChartDrawingPolicy : public OutlineRowsDrawingPolicy {
public:
    static constexpr double kWidgetSize = 16.0;
    static constexpr double kLargestCheckbox = 48.0;
    // A text size of this or less leaves no room for a checkbox.
    static constexpr double kSmallestCheckboxText = 7.0;
    // Drop feedback: above, below, and as a child.
    static constexpr int kDropAbove = 15;
    static constexpr int kDropBelow = 16;
    static constexpr int kDropInside = 17;
    // The pictures of the expand widget: closed, open, and while it is pressed.
    static constexpr char const* kClosedImage = "chartright.png";
    static constexpr char const* kOpenImage = "chartdown.png";
    static constexpr char const* kPressedImage = "charttrans.png";

    ChartDrawingPolicy();
    ~ChartDrawingPolicy() override;

    std::unique_ptr<DrawingPolicy> Clone() const override;
    bool IsOutline() const override { return false; }
    bool CanZoom() const override { return true; }
    void DrawNode(LayoutInfo const* info, SRect const& rect, LayoutMap& map,
                  bool expanded) const override;
    // The connectors, from parent's own record down through every open container.
    void Finish(LayoutMap& map, Node const* parent, SRect const& bounds) override;
    SRect TitleRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const override;
    double HeightForTitle(LayoutInfo const* info, SRect const& rect) const override;
    SRect WidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect LinkWidgetRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect BadgeRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect IconRect(LayoutInfo const* info, SRect const& rect) const override;
    // 0 wide while boxes have no checkboxes; empty when the text is too small for one.
    SRect CheckboxRect(LayoutInfo const* info, SRect const& rect) const override;
    SRect HoverRect(LayoutInfo* info, SRect const& rect) const override;
    std::string MoveToFrontTitle() const override { return "Move To First"; }
    std::string SendToBackTitle() const override { return "Move To Last"; }

    // The expand widget's picture for the state (loaded once, on the main thread).
    virtual PNGImage& WidgetImage(bool expanded, bool pressed) const;

protected:
    virtual void DrawChartLine(LayoutInfo const* parent, LayoutInfo const* child) const;
    virtual void DrawExpandWidget(LayoutInfo const* info, SRect const& rect, bool expanded,
                                  bool pressed) const;
    virtual void DrawHighlight(LayoutInfo const* info, SRect const& rect) const;
    // A fading tint of the note's colour in the key window, an outline elsewhere.
    void HighlightRect(LayoutInfo const* info, SRect const& rect, bool gradient) const override;
    virtual void DrawCheckbox(LayoutInfo const* info, SRect const& rect, bool pressed) const;
    virtual void DoDrawCheckbox(DC* dc, SRect const& rect, bool checked, bool pressed) const;
    virtual void DrawSeparator(LayoutInfo const* info, SRect const& rect, bool selected) const;
    // Dashed grey leaders from the icon to the title and from the title to the expand widget.
    virtual void DrawInternalLine(LayoutInfo const* info, SRect const& rect) const;

private:
    // Entries of the grey table: #BBBBBB, #AAAAAA, #999999.
    static constexpr int kConnectorGray = 4;
    static constexpr int kPressedBoxGray = 5;
    static constexpr int kLeaderGray = 6;
    static constexpr double kLeaderDash = 2.0;
    // A leader stops this short of the title; the bracket round the widget opens this far above
    // the title's middle and closes this far below it.
    static constexpr double kLeaderGap = 4.0;
    static constexpr double kLeaderOpening = 4.0;
    static constexpr double kLeaderClosing = 5.0;
    static constexpr double kShortestBracket = 14.0;
    static constexpr double kLinkWidgetSide = 12.0;
    static constexpr double kIconGap = 2.0;
    static constexpr double kHoverAbove = 32.0;
    static constexpr double kDropLineWidth = 3.0;
    static constexpr double kHighlightAlpha = 0.25;
    static constexpr char const* kChartCheckMark = "\u2713";

    void DrawConnectors(LayoutMap& map, Node const* parent) const;
};

}  // namespace plx
