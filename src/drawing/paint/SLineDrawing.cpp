// The drawing members of SLine (declared with the geometry in drawing/SLine.h).

#include "drawing/PColor.h"
#include "drawing/SLine.h"
#include "drawing/paint/ContextPath.h"
#include "drawing/paint/DC.h"

namespace plx {

void SLine::Path(DC* dc) const {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    ContextPath sink(*cg);
    AddPath(sink);
}

void SLine::Draw(DC* dc) const {
    // A line needs two ends; without them a path left over from before would be stroked.
    if (!dc || !dc->GetCG() || Points() < 2) return;
    StDrawingState state(dc);
    Path(dc);
    dc->GetCG()->StrokePath();
}

void SLine::Draw(DC* dc, PColor const& colour, double width) const {
    StDrawingState state(dc);
    if (dc) dc->PenSize(width);
    colour.Stroke(dc);
    Draw(dc);
}

void SLine::Draw(DC* dc, SPoint const& a, SPoint const& b) { SLine(a, b).Draw(dc); }

}  // namespace plx
