#pragma once

// The world a fuzz target works on (its document and what works on it), one per target.

namespace plx::fuzz {

// Made on first use, after the start-up, and kept for the whole run: never deleted, as what it
// holds may use fonts and widgets that live until exit.
template <class World>
World& TheWorld() {
    static World* world = new World;
    return *world;
}

}  // namespace plx::fuzz
