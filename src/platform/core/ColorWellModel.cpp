/*
 * Each setter ignores a value equal to the current one and otherwise stores it before calling the
 * change handler, which therefore reads the new state.
 */
#include "platform/core/ColorWellModel.h"

namespace plx::platform {

void ColorWellModel::SetColor(WellColor const& color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void ColorWellModel::SetToolTip(std::string toolTip) {
    if (toolTip == toolTip_) return;
    toolTip_ = std::move(toolTip);
    Changed();
}

void ColorWellModel::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

}  // namespace plx::platform
