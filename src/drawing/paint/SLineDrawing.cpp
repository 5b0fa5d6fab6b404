#include "drawing/paint/SLineDrawing.h"

#include "graphics/PColor.h"
#include "graphics/SBezier.h"
#include "graphics/SLine.h"
#include "drawing/paint/ContextPath.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"

namespace plx::paint {

void Path(DC* dc, SLine const& line) {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    ContextPath sink(*cg);
    line.AddPath(sink);
}

namespace {

// Strokes the outline that `addPath` gives the sink, leaving the drawing state as it was. A line
// needs two ends; without them a path left over from before would be stroked.
template <typename AddPath>
void Stroke(DC* dc, SLine const& line, AddPath const& addPath) {
    if (!dc || !dc->GetCG() || line.Points() < 2) return;
    StDrawingState state(dc);
    ContextPath sink(*dc->GetCG());
    addPath(sink);
    dc->GetCG()->StrokePath();
}

}  // namespace

void Draw(DC* dc, SLine const& line) {
    Stroke(dc, line, [&line](ContextPath& sink) { line.AddPath(sink); });
}

void DrawEndingAt(DC* dc, SBezier const& curve, SPoint const& end) {
    Stroke(dc, curve, [&](ContextPath& sink) { curve.AddPathEndingAt(sink, end); });
}

void Draw(DC* dc, SLine const& line, PColor const& colour, double width) {
    StDrawingState state(dc);
    if (dc) dc->PenSize(width);
    Stroke(dc, colour);
    Draw(dc, line);
}

void Draw(DC* dc, SPoint const& a, SPoint const& b) { Draw(dc, SLine(a, b)); }

void Draw(DC* dc, double x1, double y1, double x2, double y2) {
    Draw(dc, SPoint(x1, y1), SPoint(x2, y2));
}

}  // namespace plx::paint
