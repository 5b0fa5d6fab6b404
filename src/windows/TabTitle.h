#pragma once

// A tab's title shortened to its rectangle: the whole text when it fits, else the longest start
// of it followed by "…" that fits, found by halving the number of characters kept rather than by
// dropping them one at a time, so that a long title costs a few measurements, not one per
// character. Widths are taken to grow with the text, as they do for any font.
//
// "Fits" means narrower than the rectangle's width less 4, cut to a whole number. A rectangle
// narrower than three times the font size (plus 4) shows no title; a text of at most 3 bytes that
// does not fit is shown whole.

#include <functional>
#include <string>
#include <string_view>

namespace plx {

using TextWidth = std::function<double(std::string_view)>;

std::string TruncateTitle(std::string_view text, double fontSize, double rectWidth,
                          TextWidth const& width);

}  // namespace plx
