#pragma once

// What a colour well shows, apart from the toolkit: its colour (three 16-bit channels and an
// opacity), its tool tip and whether it may be used. Panes set it; the interface mirrors it into
// a well (platform/qt/ColorWell) and writes the user's colour back into it before the well sends
// its action. Main thread only, like the control it stands for.

#include <cstdint>
#include <functional>
#include <string>

namespace plx::platform {

struct WellColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    double alpha = 1;

    bool operator==(WellColor const&) const = default;
};

class ColorWellModel {
public:
    WellColor const& Color() const { return color_; }
    void SetColor(WellColor const& color);
    std::string const& ToolTip() const { return toolTip_; }
    void SetToolTip(std::string toolTip);
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Called after every change, so the well can follow.
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
    void Changed() {
        if (onChange_) onChange_();
    }

    WellColor color_;
    std::string toolTip_;
    bool enabled_ = true;
    std::function<void()> onChange_;
};

}  // namespace plx::platform
