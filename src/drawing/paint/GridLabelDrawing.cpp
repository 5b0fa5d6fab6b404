// The drawing half of a note's grid labels: the note's look says where and how, this draws.

#include "drawing/paint/DC.h"
#include "model/NodeLook.h"

namespace plx {

void NodeLook::DrawGridLabel(DC* dc, SRect const& cell, std::string const& label,
                             double scale) const {
    std::optional<GridLabel> const plan = GridLabelFor(cell, scale);
    if (!dc || !plan) return;
    plan->strip.DrawP(dc, label, Alignment::Center, plan->style.get());
}

}  // namespace plx
