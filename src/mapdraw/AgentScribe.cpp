/*
 * Lays out and paints an agent with its title bar at the bottom. The bar's height settles the
 * rest: the body ends where the title rectangle starts, and the badge hangs from the bar's top
 * right corner. Body and title are painted through the container helpers of the base, each with an
 * outline made for that call.
 */
#include "mapdraw/AgentScribe.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SShape.h"

namespace plx {

namespace {
constexpr double kBadgeSide = 16.0;
}  // namespace

SRect AgentScribe::TitleBarRect() const {
    double const th = TitleBarHeight();
    SRect r(rect_.Left(), rect_.Bottom() - th, rect_.Right(), rect_.Bottom());
    // Half the border in whole units: a border of 5 insets by 2.
    r.Inset(double(layout::SaturatingInt(info_->ScaledBorder()) / 2), 0);
    StoreTitleRect(r);
    return r;
}

SRect AgentScribe::TitleRect() const {
    double const th = TitleBarHeight();
    SRect const r(rect_.Left(), rect_.Bottom() - th, rect_.Right(), rect_.Bottom());
    StoreTitleRect(r);
    return r;
}

SRect AgentScribe::BodyRect() const {
    SRect r = rect_;
    r.SetBottom(TitleRect().Top());
    return r;
}

SRect AgentScribe::BadgeRect() const {
    SRect const t = TitleBarRect();
    // A bar lower than 16 gets a badge of no size in its corner.
    double const side = t.Height() >= kBadgeSide ? kBadgeSide : 0.0;
    return SRect(t.Right() - side, t.Top(), t.Right(), t.Top() + side);
}

std::unique_ptr<SShape> AgentScribe::CreateShape(double) const {
    return std::make_unique<SAgentShape>(rect_, Radius());
}

void AgentScribe::DrawBody() {
    StDrawingState state(dc_);
    DrawFill(*CreateShape(Radius()), rect_);
}

void AgentScribe::DrawTitle() {
    StDrawingState state(dc_);
    DrawContainerTitle(*CreateShape(Radius()));
}

void AgentScribe::DoPlot() { PlotInOutline(); }

}  // namespace plx
