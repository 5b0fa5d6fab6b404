#pragma once

// A text style as the text engine's attributes: the installed font (through the font cache),
// the colour, the line height and paragraph spacing, and the alignment. Main thread only.
//
//   TextAttributes attributes = paint::CoreText(style);

#include "drawing/paint/TextAttributes.h"

namespace plx {

class PStyle;

namespace paint {

TextAttributes CoreText(PStyle const& style);

}  // namespace paint
}  // namespace plx
