#pragma once

// How much of a name the interface lays out: past kLongestShownText bytes a name is cut, at the
// start of a character, and ends in an ellipsis. Breaking an unbroken word into lines takes time
// that grows with the square of its length (a name of a million letters held the window for
// minutes); a note shows far fewer characters than this in any case.

#include <cstddef>
#include <string>
#include <string_view>

namespace plx::paint {

inline constexpr std::size_t kLongestShownText = 4000;
inline constexpr char kEllipsis[] = "\u2026";

// The text as it is laid out: itself when short enough, else its first kLongestShownText bytes
// (no character cut in two) and an ellipsis.
std::string ShownText(std::string_view text);

}  // namespace plx::paint
