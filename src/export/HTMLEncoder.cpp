/*
 * Escapes text for HTML, following code elements along the way to decide where markup is quoted.
 */
#include "export/HTMLEncoder.h"

#include "export/TagState.h"
#include "foundation/HTMLEscape.h"

namespace plx {

std::string HTMLEncoder::EntityFilter(std::string_view text, HTMLEscape::Ampersands ampersands,
                                      Markup markup) {
    // Most titles and values need no trip through UTF-16.
    if (HTMLEscape::IsPlain(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    AppendEntityFiltered(out, HTMLEscape::Units(text), ampersands, markup);
    return out;
}

void HTMLEncoder::AppendEntityFiltered(std::string& out, std::u16string_view units,
                                       HTMLEscape::Ampersands ampersands, Markup markup) {
    // Local to the call, so a code element opened in one call is not remembered in the next.
    TagState code("<code", "</code");
    HTMLEscape::AppendUnits(out, units, ampersands, [&](size_t at) {
        // The tracker is brought up to this position before it is asked, so the answer holds for
        // this very character.
        code.Scan(units, at);
        return markup == Markup::kQuoted || code.InBody();
    });
}

}  // namespace plx
