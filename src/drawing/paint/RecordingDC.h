#pragma once

// A drawing context that paints nothing and writes down every call that reaches its graphics
// context, in order, one line each ("SaveGState", "SetLineWidth 2", "MoveTo 0 0",
// "FillPath even-odd", "ShowText 10 22 \"Title\"" ...), so tests can check what was drawn and
// in what order without looking at pixels. Paths and hit tests work as on a painting context.

#include <string>
#include <vector>

#include "drawing/paint/QuartzDC.h"

namespace plx {

class RecordingDC : public QuartzDC {
public:
    RecordingDC();
    ~RecordingDC() override;

    std::vector<std::string> const& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace plx
