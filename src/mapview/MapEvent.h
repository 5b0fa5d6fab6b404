#pragma once

// What the map's parts and commands read of a mouse or key event: whether a modifier key is
// held, and where the event happened in the window's coordinates.

#include "graphics/SPoint.h"
#include "platform/qt/PEvent.h"

namespace plx {

inline bool Held(platform::PEvent const& event, platform::ModifierFlags flag) {
    return platform::Has(event.Modifiers(), flag);
}

inline SPoint WindowPoint(platform::PEvent const& event) {
    QPointF const at = event.LocationInWindow();
    return {at.x(), at.y()};
}

}  // namespace plx
