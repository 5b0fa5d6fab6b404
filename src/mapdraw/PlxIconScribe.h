#pragma once

// The small icon of a note: a page whose paper yellows with the age of its last change, with a
// line for each power of eight in the size of its text, arrows for its links, an oval behind
// prototypes and a bar along the bottom of agents.
//
// Main thread only.

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class Node;

class PlxIconScribe {
public:
    // Nothing for an empty rectangle.
    void Draw(DC* dc, Node const* note, SRect const& rect) const;
    // Arrows left of r for inbound links, right of it for outbound ones; prototype links do not
    // count.
    void DrawLinks(DC* dc, Node const* note, SRect const& r) const;
    // Light blue for a note changed today (or in the future), white after a day, fading to
    // yellow over ten thousand days.
    static PColor Yellowed(Node const* note);
};

}  // namespace plx
