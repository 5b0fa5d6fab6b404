#pragma once

// What the text engine needs of a PStyle (paint::CoreText): the installed font, the colour and
// the paragraph settings. Ligatures are the engine's standard ones.

#include <QColor>

#include <memory>

#include "graphics/PStyle.h"
#include "drawing/paint/PlatformFont.h"

namespace plx {

struct TextAttributes {
    std::shared_ptr<PlatformFont const> font;
    QColor colour;
    // (spacing + size) / size.
    double lineHeightMultiple = 1;
    // Half the size, between paragraphs.
    double paragraphSpacing = 0;
    Alignment alignment = Alignment::Left;
};

}  // namespace plx
