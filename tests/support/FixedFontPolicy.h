#pragma once

// Layout policies that measure with fixed fonts, so tests can tell heights and widths in advance:
// a line is the font's size plus 3 points, a character 6 points wide. Header only.

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/SFont.h"
#include "graphics/SRect.h"

namespace plx::test {

// Fixed line heights; text widths as the policy measures them.
template <class Policy>
class FixedLinePolicy : public Policy {
protected:
    double LineHeight(SFont const& font) const override { return font.GetSize() + 3; }
    double NeededHeight(SFont const& font, std::string const& text,
                        SRect const& rect) const override {
        double const line = LineHeight(font);
        if (rect.Width() <= 0) return line;
        double const perLine = std::max(1.0, std::floor(rect.Width() / 6));
        return std::ceil(static_cast<double>(text.size()) / perLine) * line;
    }
};

// Fixed line heights and text widths.
template <class Policy>
class FixedFontPolicy : public FixedLinePolicy<Policy> {
protected:
    double TextWidth(SFont const&, std::string const& text, SRect const&) const override {
        return 6.0 * static_cast<double>(text.size());
    }
};

}  // namespace plx::test
