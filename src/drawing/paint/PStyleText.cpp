// PStyle::CoreText (declared with the style's values in drawing/PStyle.h).

#include "drawing/PStyle.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/TextAttributes.h"

namespace plx {

TextAttributes PStyle::CoreText() const {
    TextAttributes attributes;
    attributes.font = PlxFontCache::Shared().Get(fontName_, size_, bold_, italic_);
    attributes.colour = ToQColor(colour_);
    attributes.lineHeightMultiple = size_ > 0 ? (spacing_ + size_) / size_ : 1;
    attributes.paragraphSpacing = size_ * 0.5;
    attributes.alignment = alignment_;
    return attributes;
}

}  // namespace plx
