#pragma once

// One routed end of a link: the middle of one side of a note's rectangle, the slope handed to the
// link's curve there, and the step along the side in which a broad link's width is laid out.

#include <cstdint>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

// Which side of the note the end sits on.
enum class PadSide : std::int32_t { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

// The side a user fixed for an end of a link, as the link stores it; any other value (0 as
// stored by default) leaves the choice to the layout.
enum class PadCode : std::int64_t { kAutomatic = 0, kTop = 2, kRight = 4, kBottom = 6, kLeft = 8 };

class LinkPadDescriptor {
public:
    // The unit vector pointing out of the side; (0, 0) for a side of no known value.
    SPoint ArrowBase() const;
    // A 32 x 32 square just outside the pad, where the end's widget sits.
    SRect Rect() const;

    // -1000 for a top pad, +1000 for a bottom one, 0 for the sides.
    double slope = 0;
    SPoint point;
    // (width, 0) for top and bottom pads, (0, width) for left and right ones.
    SPoint step;
    PadSide side = PadSide::kLeft;
};

}  // namespace plx
