#pragma once

// Reading styled text one attribute at a time: the runs over which that attribute stays the same
// (neighbouring runs that agree on it merged, as when the text system enumerates one attribute),
// and the one point size of a range. Plain functions over AttributedString's runs; no state.

#include <cstddef>

#include "platform/core/AttributedString.h"

namespace plx::platform {

// Calls block(range, value) for each maximal range over which key(attributes) stays equal, in
// text order.
template <typename Key, typename Block>
void EnumerateAttribute(AttributedString const& text, Key key, Block block) {
    auto const& runs = text.Runs();
    size_t i = 0;
    while (i < runs.size()) {
        auto const value = key(runs[i].attributes);
        size_t const start = runs[i].range.location;
        size_t end = runs[i].range.End();
        size_t j = i + 1;
        for (; j < runs.size() && key(runs[j].attributes) == value; ++j) end = runs[j].range.End();
        block(TextRange{start, end - start}, value);
        i = j;
    }
}

// The one point size used over the range: 0 for mixed sizes (and for a range that starts beyond
// the text), -1 for an empty range. Finds the first run by bisection.
double ConstantFontSize(AttributedString const& text, TextRange range);

}  // namespace plx::platform
