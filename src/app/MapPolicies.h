#pragma once

// What the map's note painters give the layers below them: the body outlines the item shadow
// casts, the link widgets, icons, swatches and title fields of item views, and the policies of the
// view types they paint for the view state's table. The interface installs them once, on the main
// thread; installing again changes nothing.

namespace plx {

void InstallMapPolicies();

}  // namespace plx
