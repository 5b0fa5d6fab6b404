/*
 * Converts a colour and opacity for Qt and sets it on the graphics context; the versions without
 * an opacity pass the colour's own alpha.
 */
#include "drawing/paint/PColorDrawing.h"

#include "graphics/PColor.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"

namespace plx::paint {

void Stroke(DC* dc, PColor const& colour) { Stroke(dc, colour, colour.Alpha()); }

void Stroke(DC* dc, PColor const& colour, double opacity) {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    cg->SetStrokeColor(ToQColor(colour, opacity));
    // The context is told the colour as given, without the separate opacity that went into the
    // line above.
    dc->SetStroke(colour);
}

void Fill(DC* dc, PColor const& colour) { Fill(dc, colour, colour.Alpha()); }

void Fill(DC* dc, PColor const& colour, double opacity) {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    cg->SetFillColor(ToQColor(colour, opacity));
}

}  // namespace plx::paint
