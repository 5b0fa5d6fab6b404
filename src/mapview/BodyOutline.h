#pragma once

// The outline of a note's body by its shape name, as a path in the rectangle's coordinates: what
// the item shadow casts. The note painters make it (with the note's Direction and the other
// attributes that bend an outline) and the application hands their maker to the map (its
// services); without one the drawing framework's outline of the name stands in, a rectangle for
// names it does not make.
//
// Main thread only.

#include <QPainterPath>

#include <functional>
#include <string>

#include "graphics/SRect.h"

namespace plx {

class Node;

class BodyOutline {
public:
    using Maker =
        std::function<QPainterPath(std::string const& name, Node const* note, SRect const& rect)>;

    // The maker's outline; the framework's with an empty one.
    static QPainterPath Of(Maker const& maker, std::string const& name, Node const* note,
                           SRect const& rect);
};

}  // namespace plx
