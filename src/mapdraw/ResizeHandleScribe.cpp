/*
 * Paints a single square handle, inset by 2 from the rectangle given, in one of two looks chosen
 * by the active flag, and does nothing without a DC.
 */
#include "mapdraw/ResizeHandleScribe.h"

#include "graphics/PColor.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SRectDrawing.h"

namespace plx {

void ResizeHandleScribe::DrawResizeHandle(int handle, SRect const& r, bool active) const {
    if (!dc_) return;
    StDrawingState state(dc_);
    SRect h = r;
    h.Inset(2, 2);
    if (active) {
        // Without layout info no handle counts as tracked, so an active handle falls back to grey.
        PColor const colour =
            info_ && info_->Tracking() == handle ? info_->Look().TrackingColor() : PColor::Gray(8);
        paint::Fill(dc_, colour);
        paint::Stroke(dc_, colour);
        paint::Frame(dc_, h);
        Gradient(PColor::White(), PColor::Gray(4), h, h.MidTop(), h.MidBottom()).Draw(dc_);
    } else {
        paint::Fill(dc_, PColor::White());
        paint::Stroke(dc_, PColor::Gray(4));
        paint::Fill(dc_, h);
        paint::Frame(dc_, h);
    }
}

}  // namespace plx
