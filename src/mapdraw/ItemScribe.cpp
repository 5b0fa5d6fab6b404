/*
 * Paints a plain note's body with its shine, and its title clipped to the title bar.
 */
#include "mapdraw/ItemScribe.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SRectDrawing.h"

namespace plx {

SRect ItemScribe::TitleBarRect() const {
    SRect r = ShapedTitleBar();
    double const half = info_->ScaledBorder() / 2;
    // A border of 6 takes 3 off each side, which keeps the clipped title within it.
    r.Inset(half, half);
    return r;
}

void ItemScribe::DrawBody() {
    StDrawingState state(dc_);
    DrawItemBody(Opacity(), Histogram::kDrawCharts);
    DrawShine();
}

void ItemScribe::DrawTitle() {
    StDrawingState state(dc_);
    paint::Clip(dc_, TitleBarRect());
    DoDrawTitle();
}

}  // namespace plx
