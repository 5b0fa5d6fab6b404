/*
 * Pairs a colour's text with the literal colour read from it; only export consults the document's
 * colour table.
 */
#include "attributes/ColorValue.h"

#include "model/HypertextFacade.h"

namespace plx {
namespace {

PColor LiteralColor(std::string const& text) {
    PColor color = PColor::Black();
    if (!text.empty()) PColor::FromString(text, color);
    return color;
}

}  // namespace

// color_ is declared before text_, so the text is read before it is moved away; swapping the
// members would break this.
ColorValue::ColorValue(std::string text) : color_(LiteralColor(text)), text_(std::move(text)) {}

ColorValue::ColorValue(PColor const& color) : color_(color), text_(PColor::ToString(color)) {}

bool ColorValue::AsBoolean() const {
    if (color_.Red() || color_.Green() || color_.Blue()) return true;
    // Black written as "#000000" is still true, since only these texts count as unset.
    return !(text_.empty() || text_ == "black" || text_ == "Black" || text_ == "normal");
}

std::string ColorValue::AsExportString(std::string const&, Hypertext* document) const {
    PColor color = PColor::Black();
    if (!text_.empty() && !PColor::FromString(text_, color) && document)
        color = HypertextFacade(document).TranslateColor(text_);
    return PColor::ToString(color);
}

int ColorValue::compare(Value const* other) const { return -Value::compare(other); }

}  // namespace plx
