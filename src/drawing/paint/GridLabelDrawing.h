#pragma once

// The drawing half of a container's grid labels: the container's look says where and how
// (NodeLook::GridLabelFor), this draws the label in the cell at the scale, in points per map
// unit. Nothing when the label would be too small to read, or without a context.
//
//   paint::DrawGridLabel(dc, NodeLook(container), cell, "A1", scale);

#include <string>

namespace plx {

class DC;
class NodeLook;
class SRect;

namespace paint {

void DrawGridLabel(DC* dc, NodeLook const& look, SRect const& cell, std::string const& label,
                   double scale);

}  // namespace paint
}  // namespace plx
