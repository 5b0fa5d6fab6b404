/*
 * Asks the container's look for a label plan and, when there is one, draws the text centred in the
 * plan's strip with its style.
 */
#include "drawing/paint/GridLabelDrawing.h"

#include "drawing/paint/DC.h"
#include "drawing/paint/SRectDrawing.h"
#include "model/NodeLook.h"

namespace plx::paint {

void DrawGridLabel(DC* dc, NodeLook const& look, SRect const& cell, std::string const& label,
                   double scale) {
    std::optional<NodeLook::GridLabel> const plan = look.GridLabelFor(cell, scale);
    if (!dc || !plan) return;
    DrawP(dc, plan->strip, label, Alignment::Center, plan->style.get());
}

}  // namespace plx::paint
