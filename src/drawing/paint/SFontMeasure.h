#pragma once

// A font description (SFont) as an installed font, and text measured with it. The installed font
// comes from the process-wide font cache (PlxFontCache), so describing the same font again
// costs a look-up; a name the substitution table does not know and no installed family carries
// gives the fallback. Sizes are points at 72 dpi. Main thread only.
//
//   double width = paint::Width(font, "label", box);
//   float line = paint::LineHeight(font);

#include <memory>
#include <string>

#include "drawing/paint/PlatformFont.h"

namespace plx {

class SFont;
class SRect;

namespace paint {

// The installed font for the description.
std::shared_ptr<PlatformFont const> AsNSFont(SFont const& font);
// "HelveticaNeue" at the description's size, with its style.
PlatformFont FallbackFont(SFont const& font);
float Ascent(SFont const& font);
// Positive for an ordinary font.
float Descent(SFont const& font);
float Leading(SFont const& font);
float CapHeight(SFont const& font);
// Ascent + Descent + Leading.
float LineHeight(SFont const& font);
// Width of the text on one line (r's width does not count).
double Width(SFont const& font, std::string const& text, SRect const& r);
// Height of the text wrapped within r's width (r's height does not count).
double NeededHeight(SFont const& font, std::string const& text, SRect const& r);

}  // namespace paint
}  // namespace plx
