#include "export/HTMLEncoder.h"

#include "export/TagState.h"
#include "foundation/HTMLEscape.h"

namespace plx {

std::string HTMLEncoder::EntityFilter(std::string_view text, bool keepAmpersands, bool quoteHTML) {
    // Most titles and values need no trip through UTF-16.
    if (HTMLEscape::IsPlain(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    AppendEntityFiltered(out, HTMLEscape::Units(text), keepAmpersands, quoteHTML);
    return out;
}

void HTMLEncoder::AppendEntityFiltered(std::string& out, std::u16string_view units,
                                       bool keepAmpersands, bool quoteHTML) {
    TagState code("<code", "</code");
    HTMLEscape::AppendUnits(
        out, units,
        keepAmpersands ? HTMLEscape::Ampersands::kKeepAll : HTMLEscape::Ampersands::kKeepEntities,
        [&](size_t at) {
            code.Scan(units, at);
            return quoteHTML || code.InBody();
        });
}

}  // namespace plx
