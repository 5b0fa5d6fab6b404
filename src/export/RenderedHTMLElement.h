#pragma once

#include <string>

#include "graphics/PColor.h"

namespace plx {

// One piece of an exported page: its text (UTF-8) and the colour of the element that wrote it.
struct RenderedHTMLElement {
    PColor colour;
    std::string text;
    bool operator==(RenderedHTMLElement const&) const = default;
};

}  // namespace plx
