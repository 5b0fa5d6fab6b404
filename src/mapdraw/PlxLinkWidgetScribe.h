#pragma once

// The link widget of a selected note: a small downward arrow, a stem above a head as wide as the
// widget, shaded like a control and outlined in grey, from which a new link is dragged.
//
// Main thread only.

#include "graphics/SRect.h"

namespace plx {

class DC;

class PlxLinkWidgetScribe {
public:
    // Nothing for an empty rectangle.
    void Draw(DC* dc, SRect const& rect) const;
};

}  // namespace plx
