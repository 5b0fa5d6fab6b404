#pragma once

// Work on a map that a caller holds without owning it (a window's controller, its coordinator, an
// item view, a text pane): the map may have gone, or never been given. The work runs on the map
// when there is one, answering what it answers; without one it does nothing and answers
// `otherwise`. One place asks whether the map is there, instead of each body beginning with its
// own look-up and check.
//
// Main thread only, as the map is.

#include <utility>

namespace plx {

class PlxMap;

template <class Act>
void WithMap(PlxMap* map, Act&& act) {
    if (map) std::forward<Act>(act)(*map);
}

template <class R, class Act>
R WithMap(PlxMap* map, R otherwise, Act&& act) {
    if (map) return std::forward<Act>(act)(*map);
    return otherwise;
}

}  // namespace plx
