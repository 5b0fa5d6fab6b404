#pragma once

// The small icon of a note: a page whose paper yellows with the age of its last change.
//
// STAND-IN: replaced by PlxIconScribe. Only the paper colour is built; the page itself is drawn
// by the icon painters of the drawing framework until then.
//
// Main thread only.

#include "drawing/PColor.h"

namespace plx {

class Node;

class PlxIconScribe {
public:
    // Light blue for a note changed today (or in the future), white after a day, fading to
    // yellow over ten thousand days.
    static PColor Yellowed(Node const* note);
};

}  // namespace plx
