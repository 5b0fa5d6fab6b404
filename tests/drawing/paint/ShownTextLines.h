#pragma once

// The lines of text a recording context shows, read back from its "ShowText x y "text"" records.

#include <sstream>
#include <string>
#include <vector>

#include "drawing/paint/RecordingDC.h"

namespace plx::test {

struct Shown {
    double x = 0;
    double y = 0;
    std::string text;
};

inline std::vector<Shown> ShownLines(RecordingDC const& dc) {
    std::vector<Shown> lines;
    for (std::string const& call : dc.Calls()) {
        if (!call.starts_with("ShowText ")) continue;
        std::istringstream in(call.substr(9));
        Shown shown;
        in >> shown.x >> shown.y;
        size_t open = call.find('"');
        shown.text = call.substr(open + 1, call.size() - open - 2);
        lines.push_back(shown);
    }
    return lines;
}

}  // namespace plx::test
