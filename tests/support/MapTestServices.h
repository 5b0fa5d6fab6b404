#pragma once

// The services a test's map view is made with: the tabs' view states, to which a test adds the
// makers it needs (parts, field placing, editing, guides) before it makes the map.
//
// Main thread only.

#include <memory>

#include "mapview/MapServices.h"
#include "windows/ViewState.h"

namespace plx::test {

inline MapServices ViewStateServices() {
    MapServices services;
    services.viewState = [] { return std::make_shared<ViewState>(); };
    return services;
}

}  // namespace plx::test
