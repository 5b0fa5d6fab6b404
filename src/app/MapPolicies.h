#pragma once

// What the map's note painters give the layers below them: the body outlines the item shadow
// casts. The interface installs it once, on the main thread.

namespace plx {

void InstallMapPolicies();

}  // namespace plx
