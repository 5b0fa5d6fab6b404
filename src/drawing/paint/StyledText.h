#pragma once

// Styled text drawn into a rectangle of a drawing context: each run keeps its font, size, bold
// and italic traits, underline, strike-through and colour; each paragraph keeps its alignment.
// Lines wrap at word boundaries within the rectangle's width and are placed one below the other
// by their own heights (a line of larger type takes more room), while they start inside the
// rectangle; the rectangle clips what reaches beyond it.
//
// A run with no font name or no size takes the default font's; one without a colour takes the
// default colour. Fonts come through the font cache, so the routine is main thread only.
//
//   paint::DrawStyled(dc, box, text, StyledTextDefaults{font, colour});

#include <QColor>

#include <memory>

#include "graphics/SRect.h"

namespace plx {

class DC;
struct PlatformFont;

namespace platform {
class AttributedString;
}

struct StyledTextDefaults {
    std::shared_ptr<PlatformFont const> font;
    QColor colour;
};

namespace paint {

// The lines drawn, for callers that ask how much text fit; 0 when nothing was drawn.
int DrawStyled(DC* dc, SRect const& rect, platform::AttributedString const& text,
               StyledTextDefaults const& defaults);

}  // namespace paint
}  // namespace plx
