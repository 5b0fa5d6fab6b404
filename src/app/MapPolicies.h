#pragma once

// What the map's note painters give the layers below them: the policy of icon views, which the
// interface installs once, on the main thread (installing again changes nothing); the badges,
// icons, link widgets, swatches and ornaments of item views, the body outlines the item shadow
// casts and the item views' title fields, through the map's services; and the table of the view
// types' policies the map's view states are made with.

#include <memory>

#include "windows/ViewState.h"

namespace plx {

struct MapServices;

void InstallMapPolicies();

// The note painters, outlines and title fields in the map's services.
void ProvideMapPainters(MapServices& services);

// The policies of each view type that is built, one row a type.
std::shared_ptr<ViewState::PolicyTable const> MakeViewPolicies();

}  // namespace plx
