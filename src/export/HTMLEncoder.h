#pragma once

// The export layer's entity filter: the one escaper (foundation/HTMLEscape.h) with the rule that
// markup typed inside a code element shows as text. Stateless: any thread.

#include <string>
#include <string_view>

#include "foundation/HTMLEscape.h"

namespace plx {

class HTMLEncoder {
public:
    // Where "<" and ">" become "&lt;" and "&gt;": inside the body of a "<code" element only, or
    // everywhere (a note's "HTMLQuoteHTML").
    enum class Markup { kInCodeOnly, kQuoted };

    // Ampersands as HTMLEscape::AppendUnits treats them: kKeepAll keeps every "&", kKeepEntities
    // only one that begins an entity reference (HTMLEscape::IsEntity), any other becoming
    // "&amp;". Characters from 127 up become "&#x…;" (a surrogate pair one reference); U+FFFC (a
    // picture's placeholder) is dropped.
    static std::string EntityFilter(std::string_view text, HTMLEscape::Ampersands ampersands,
                                    Markup markup);
    // The same filter over UTF-16 units, appended to out (unpaired surrogates are written as
    // references of their own).
    static void AppendEntityFiltered(std::string& out, std::u16string_view units,
                                     HTMLEscape::Ampersands ampersands, Markup markup);
};

}  // namespace plx
