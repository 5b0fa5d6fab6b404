#pragma once

// The painter of a container: its outline filled with its own map's background, a title bar in
// its colours across the top, its children in miniature below, and a plot over the interior for
// a chart pattern. Its dog-ear lies on its title bar; it has no shine.
//
// Main thread only.

#include "mapdraw/MapScribe.h"

namespace plx {

class ContainerScribe : public MapScribe {
public:
    ContainerScribe(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& rect,
                    LayoutMap& map, bool selected, bool keyWindow)
        : MapScribe(policy, info, rect, map, selected, keyWindow) {}

    SRect TitleBarRect() const override;
    SRect PrototypeTabRect() const override;

protected:
    void DrawBody() override;
    void DrawTitle() override;
    void DrawShine() override {}
    void DoPlot() override;
    std::unique_ptr<SShape> CreateShape(double radius) const override;
    SRect DogEarRect() const override { return TitleBarRect(); }
    virtual void DrawFill(SShape const& outline, SRect const& r) { FillContainer(outline, r); }
};

}  // namespace plx
