/*
 * Paints a downward arrow by building the same path twice: first as a clip for the control
 * gradient, then as the line of the grey outline.
 */
#include "mapdraw/PlxLinkWidgetScribe.h"

#include <cmath>

#include "graphics/PColor.h"
#include "graphics/SLine.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"

namespace plx {

namespace {
// Runs from the stem's top left round the head's tip to the stem's top right; closing the path
// adds the top edge.
void ArrowPath(DC* dc, SRect const& o, SRect const& i, double k) {
    SLine line;
    SPoint const points[] = {
        {i.Left() + k, o.Top()},  {i.Left() + k, i.Top()}, i.TopLeft(), i.MidBottom(), i.TopRight(),
        {i.Right() - k, i.Top()}, {i.Right() - k, o.Top()}};
    line.SetPoints(int(std::size(points)));
    for (int n = 0; n < int(std::size(points)); ++n) line.SetPoint(n, points[n]);
    paint::Path(dc, line);
    if (platform::GraphicsContext* cg = dc->GetCG()) cg->ClosePath();
}
}  // namespace

void PlxLinkWidgetScribe::Draw(DC* dc, SRect const& rect) const {
    if (!dc || rect.IsEmpty()) return;
    SRect o = rect;
    o.Inset(2, 2);
    // For a widget 24 high, o is 20 high, k is trunc(20 / 10 + 2) = 4 and the head begins 8 below
    // the stem's top.
    double const k = std::trunc(o.Height() / 10 + 2);
    SRect i = o;
    i.SetTop(o.Top() + 2 * k);
    StDrawingState state(dc);
    paint::Stroke(dc, PColor::Gray(8));
    {
        StDrawingState clipped(dc);
        ArrowPath(dc, o, i, k);
        if (platform::GraphicsContext* cg = dc->GetCG()) cg->Clip();
        Gradient::ForControl(dc, o);
    }
    // Built again outside the clipped state, as the clip would cut off the outer half of the
    // stroke.
    ArrowPath(dc, o, i, k);
    if (platform::GraphicsContext* cg = dc->GetCG()) cg->StrokePath();
}

}  // namespace plx
