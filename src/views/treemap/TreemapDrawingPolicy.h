#pragma once

// Paints the whole treemap in one pass over the frames its layout recorded: every note a filled,
// outlined rectangle with its title, nested in its container, children over their container.
// Fills come from the colour chooser (a selected note shows its own "Color"), borders from the
// border colour expression. An alias is coloured and drawn but not entered; notes that weigh 0,
// are not in use, are marked hidden or are under 3 points wide or high are not drawn, nor is
// anything inside them. The settings widget of the tab opens the treemap's settings popover.
//
// Main thread only, inside the host view's drawing pass.

#include <memory>
#include <string>

#include "drawing/layout/DrawingPolicy.h"

namespace plx {

class PStyle;
class TreemapColorChooser;

class TreemapDrawingPolicy : public DrawingPolicy {
public:
    static constexpr double kTitleSize = 10.0;
    // A fill darker than this gets a yellow title.
    static constexpr double kDarkLuma = 0.55;

    TreemapDrawingPolicy();
    ~TreemapDrawingPolicy() override;

    // Only the colour expressions and the colours go across.
    std::unique_ptr<DrawingPolicy> Clone() const override;
    // Opens the treemap's settings for the host view's tab.
    void EditSettings(VaskelTab* tab, PlxMapView* view) override;
    bool HasSettingsWidget() const override { return true; }
    bool CanZoom() const override { return false; }
    void Finish(LayoutMap& map, Node const* parent, SRect const& bounds) override;
    std::string ColorExpression() const override;
    void SetColorExpression(std::string const& text) override;
    void SetBorderColorExpression(std::string const& text) override;
    void SetTreemapColors(PColor const& start, PColor const& end) override;
    std::string BorderColorExpression() const;
    PColor BorderColor(LayoutInfo const* info) const;
    TreemapColorChooser& Chooser() const { return *chooser_; }

    static bool TooSmall(LayoutInfo const* info);
    // The fill: a selected note's own "Color", else the chooser's.
    PColor ColorFor(LayoutInfo const* info) const;

private:
    // Whether the record is drawn at all, and its children looked at.
    static bool Drawn(LayoutInfo const* info);
    void PrepareTreemap(LayoutMap& map, LayoutInfo* info);
    void DrawTreemap(LayoutMap& map, LayoutInfo* info);
    void DrawTitle(LayoutInfo const* info, SRect r);

    std::unique_ptr<PStyle> titleStyle_;
    std::unique_ptr<PStyle> lightTitleStyle_;
    std::unique_ptr<TreemapColorChooser> chooser_;
};

}  // namespace plx
