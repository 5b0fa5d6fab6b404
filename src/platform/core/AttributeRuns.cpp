/*
 * Tells whether a range of styled text has one font size, by bisecting to its first run and
 * comparing the runs after it.
 */
#include "platform/core/AttributeRuns.h"

#include <algorithm>

namespace plx::platform {

double ConstantFontSize(AttributedString const& text, TextRange range) {
    if (range.location > text.Length()) return 0;
    range.length = std::min(range.length, text.Length() - range.location);
    // Beyond this line the text has a character at the location, so the runs are not empty and
    // stepping back is valid.
    if (range.length == 0) return -1;
    auto const& runs = text.Runs();
    auto it = std::upper_bound(
        runs.begin(), runs.end(), range.location,
        [](size_t p, AttributedString::Run const& r) { return p < r.range.location; });
    // The first run starts at 0, so there is always one before.
    --it;
    double const size = it->attributes.fontSize;
    for (; it != runs.end() && it->range.location < range.End(); ++it)
        if (it->attributes.fontSize != size) return 0;
    return size;
}

}  // namespace plx::platform
