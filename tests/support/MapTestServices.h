#pragma once

// The services a test's map view is made with: the tabs' view states, made with the test's own
// table of policies (none: the placeholders), to which a test adds the makers it needs (parts,
// field placing, editing, guides) before it makes the map.
//
// Main thread only.

#include <memory>
#include <utility>

#include "mapview/MapServices.h"
#include "windows/ViewState.h"

namespace plx::test {

inline MapServices ViewStateServices(std::shared_ptr<ViewState::PolicyTable const> table = {}) {
    MapServices services;
    services.viewState = ViewState::MakerWith(std::move(table));
    return services;
}

}  // namespace plx::test
