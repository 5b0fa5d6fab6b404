/*
 * Returns short text as a copy and cuts longer text before adding the ellipsis, which the limit
 * leaves uncounted.
 */
#include "drawing/paint/ShownText.h"

#include "foundation/Utf8.h"

namespace plx::paint {

std::string ShownText(std::string_view text) {
    if (text.size() <= kLongestShownText) return std::string(text);
    std::string shown(text.substr(0, utf8::CharacterStart(text, kLongestShownText)));
    shown += kEllipsis;
    return shown;
}

}  // namespace plx::paint
