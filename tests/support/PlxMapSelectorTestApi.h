#pragma once

// What tests reach inside the map's selector: how many selection notices have gone out.

#include <cstdint>

#include "mapview/PlxMapSelector.h"

namespace plx::test {

class PlxMapSelectorTestApi {
public:
    explicit PlxMapSelectorTestApi(PlxMapSelector const& selector) : selector_(selector) {}
    std::uint64_t WillsSent() const { return selector_.willsSent_; }
    std::uint64_t DidsSent() const { return selector_.didsSent_; }

private:
    PlxMapSelector const& selector_;
};

}  // namespace plx::test
