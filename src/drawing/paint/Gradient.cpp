/*
 * Paints a two-colour blend through the graphics context, inside a clip that lasts for one Draw.
 * The control helpers build a temporary Gradient from a rectangle and draw it at once.
 */
#include "drawing/paint/Gradient.h"

#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"

namespace plx {

Gradient::Gradient(PColor const& from, PColor const& to, SRect const& area, SPoint const& start,
                   SPoint const& end)
    : from_(from), to_(to), area_(area), start_(start), end_(end) {}

void Gradient::Draw(DC* dc) const {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    StDrawingState state(dc);
    // The colours continue past their ends, so without the clip they would spill outside the area;
    // the state above removes the clip again.
    cg->ClipToRect(ToQRectF(area_.AsCGRect()));
    if (shape_ == Shape::Radial) {
        // For an area from 0, 0 to 100, 100 the point is 25, 25 and the radius about 106, just
        // reaching the far corner.
        SPoint centre = (area_.Center() + area_.TopLeft()) / 2;
        cg->DrawRadialGradient(ToQColor(from_), ToQColor(to_), ToQPointF(centre),
                               centre.DistanceTo(area_.BotRight()));
    } else {
        cg->DrawLinearGradient(ToQColor(from_), ToQColor(to_), ToQPointF(start_), ToQPointF(end_));
    }
}

void Gradient::ForControl(DC* dc, SRect const& r) {
    Gradient(PColor::White(), PColor::Gray(4), r, r.MidTop(), r.MidBottom()).Draw(dc);
}

void Gradient::RadialForControl(DC* dc, SRect const& r) {
    Gradient gradient(PColor::White(), PColor::Gray(4), r, r.MidTop(), r.MidBottom());
    gradient.Radial(Shape::Radial);
    gradient.Draw(dc);
}

}  // namespace plx
