/*
 * Translates a style into text engine attributes, scaling the spacing values from the font size.
 */
#include "drawing/paint/PStyleText.h"

#include "graphics/PStyle.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/QtGeometry.h"

namespace plx::paint {

TextAttributes CoreText(PStyle const& style) {
    double const size = style.Size();
    TextAttributes attributes;
    attributes.font =
        PlxFontCache::Shared().Get(style.FontName(), size, style.Bold(), style.Italic());
    attributes.colour = ToQColor(style.Color());
    // Size 12 with spacing 3 gives 15 / 12 = 1.25 times the line height; a size of 0 falls back to
    // 1 instead of dividing by zero.
    attributes.lineHeightMultiple = size > 0 ? (style.Spacing() + size) / size : 1;
    attributes.paragraphSpacing = size * 0.5;
    attributes.alignment = style.GetAlignment();
    return attributes;
}

}  // namespace plx::paint
