#pragma once

// The export layer's entity filter: the one escaper (foundation/HTMLEscape.h) with the rule that
// markup typed inside a code element shows as text. Stateless: any thread.

#include <string>
#include <string_view>

namespace plx {

class HTMLEncoder {
public:
    // keepAmpersands: every "&" stays; otherwise only one that begins an entity reference
    // (HTMLEscape::IsEntity) stays and any other becomes "&amp;". "<" and ">" become "&lt;" and
    // "&gt;" when quoteHTML is set or inside the body of a "<code" element. Characters from 127
    // up become "&#x…;" (a surrogate pair one reference); U+FFFC (a picture's placeholder) is
    // dropped.
    static std::string EntityFilter(std::string_view text, bool keepAmpersands, bool quoteHTML);
    // The same filter over UTF-16 units, appended to out (unpaired surrogates are written as
    // references of their own).
    static void AppendEntityFiltered(std::string& out, std::u16string_view units,
                                     bool keepAmpersands, bool quoteHTML);
};

}  // namespace plx
