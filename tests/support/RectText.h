#pragma once

// A rectangle as tests compare it: "left top widthxheight", each number without trailing zeros
// ("10 12.5 200x16"). Header only.

#include <string>

#include "graphics/SRect.h"

namespace plx::test {

inline std::string RectText(SRect const& r) {
    auto n = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return n(r.Left()) + " " + n(r.Top()) + " " + n(r.Width()) + "x" + n(r.Height());
}

}  // namespace plx::test
