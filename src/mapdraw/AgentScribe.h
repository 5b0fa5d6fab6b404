#pragma once

// The painter of an agent: drawn as a container, with its title bar, badge and title at the
// bottom and its interior above them. It has no shine.
//
// Main thread only.

#include "mapdraw/MapScribe.h"

namespace plx {

class AgentScribe : public MapScribe {
public:
    AgentScribe(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& rect,
                LayoutMap& map, bool selected, bool keyWindow)
        : MapScribe(policy, info, rect, map, selected, keyWindow) {}

    SRect TitleBarRect() const override;
    SRect BadgeRect() const override;
    SRect BodyRect() const override;
    SRect TitleRect() const override;
    // The title lies across the whole bar, border and all.
    SRect TitleBarAfterTitle(SRect const&) const override { return TitleBarRect(); }

protected:
    void DrawBody() override;
    void DrawTitle() override;
    void DrawShine() override {}
    void DoPlot() override;
    std::unique_ptr<SShape> CreateShape(double radius) const override;
    virtual void DrawFill(SShape const& outline, SRect const& r) { FillContainer(outline, r); }
};

}  // namespace plx
