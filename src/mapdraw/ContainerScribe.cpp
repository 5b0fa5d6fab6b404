/*
 * Lays out and paints a container with its title bar at the top. Body and title use outlines of
 * the same form, built from the whole rectangle and Radius(), and both are painted at the note's
 * opacity.
 */
#include "mapdraw/ContainerScribe.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SShape.h"

namespace plx {

SRect ContainerScribe::TitleBarRect() const {
    SRect r = rect_;
    r.SetHeight(TitleBarHeight());
    // A border of 6 insets by 2, one less than half of it.
    r.Inset(info_->ScaledBorder() / 2 - 1, 0);
    StoreTitleRect(r);
    return r;
}

SRect ContainerScribe::PrototypeTabRect() const {
    SRect r = MapScribe::PrototypeTabRect();
    if (r.IsEmpty()) return r;
    double const radius = Radius();
    // Moved left by the corner radius, then cut so that it starts at least a radius from the left
    // edge.
    r.Offset(-radius, 0);
    if (r.Left() < rect_.Left() + radius) r.SetLeft(rect_.Left() + radius);
    return r;
}

std::unique_ptr<SShape> ContainerScribe::CreateShape(double) const {
    return std::make_unique<SContainerShape>(rect_, Radius());
}

void ContainerScribe::DrawBody() {
    StDrawingState state(dc_);
    dc_->Opacity(Opacity());
    DrawFill(*CreateShape(Radius()), rect_);
}

void ContainerScribe::DrawTitle() {
    StDrawingState state(dc_);
    dc_->Opacity(Opacity());
    if (TitleBarRect().IsEmpty()) return;
    DrawContainerTitle(*CreateShape(Radius()));
}

void ContainerScribe::DoPlot() { PlotInOutline(); }

}  // namespace plx
