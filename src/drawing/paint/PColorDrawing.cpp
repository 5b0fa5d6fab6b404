// The drawing members of PColor (declared with the colour in drawing/PColor.h).

#include "drawing/PColor.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"

namespace plx {

void PColor::Stroke(DC* dc, double opacity) const {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    cg->SetStrokeColor(ToQColor(*this, opacity));
    dc->SetStroke(*this);
}

void PColor::Fill(DC* dc, double opacity) const {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return;
    cg->SetFillColor(ToQColor(*this, opacity));
}

}  // namespace plx
