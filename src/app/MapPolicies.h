#pragma once

// What the map's note painters give the layers below them, through the map's services: the policy
// of icon views (in link lists, roadmap rows and attribute-browser cells); the badges, icons, link
// widgets, swatches and ornaments of item views, the body outlines the item shadow casts and the
// item views' title fields; and the table of the view types' policies the map's view states are
// made with.

#include <memory>

#include "drawing/layout/IconPolicy.h"
#include "windows/ViewState.h"

namespace plx {

struct MapServices;

// The outline's drawing policy with a note painter of its own, for icon views.
IconPolicyMaker MapIconPolicy();

// The note painters, icon views' policy, outlines and title fields in the map's services.
void ProvideMapPainters(MapServices& services);

// The policies of each view type that is built, one row a type.
std::shared_ptr<ViewState::PolicyTable const> MakeViewPolicies();

}  // namespace plx
