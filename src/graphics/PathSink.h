#pragma once

// What a line or curve needs to hand its outline to whoever keeps a path: the drawing contexts of
// the interface keep one, and tests can collect the segments without one. Points are in the
// caller's current coordinates.

#include "graphics/SPoint.h"

namespace plx {

class PathSink {
public:
    virtual ~PathSink() = default;

    // Forgets the path built so far.
    virtual void BeginPath() = 0;
    virtual void MoveTo(SPoint const& p) = 0;
    // A straight segment from the current point.
    virtual void LineTo(SPoint const& p) = 0;
    // A cubic Bezier segment from the current point with handles c1 and c2.
    virtual void CurveTo(SPoint const& c1, SPoint const& c2, SPoint const& end) = 0;
    // Back to the start of the current subpath.
    virtual void ClosePath() = 0;
};

}  // namespace plx
