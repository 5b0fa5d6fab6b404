#pragma once

// Makes text safe for an HTML page: ampersands that begin no entity, markup characters where
// asked, and every character outside ASCII written as a numeric character reference. Stateless:
// any thread.
//
// STAND-IN: replaced by HTMLEncoder (markup characters inside code elements are not yet told
// apart when quoteHTML is off: they pass as markup).

#include <string>
#include <string_view>

namespace plx {

class HTMLEncoder {
public:
    // Every double quote as "&quot;".
    static std::string EncodeQuotes(std::string_view text);
    // keepAmpersands: every "&" stays; otherwise only one that begins an entity reference
    // (IsEntity) stays and any other becomes "&amp;". quoteHTML: every "<" and ">" becomes "&lt;"
    // and "&gt;". Characters from 127 up become "&#x…;"; U+FFFC (a picture's placeholder) is
    // dropped.
    static std::string EntityFilter(std::string_view text, bool keepAmpersands, bool quoteHTML);
    // The text after an ampersand reads as the rest of an entity reference: "#", ASCII letters
    // and digits up to a ";".
    static bool IsEntity(std::u32string_view afterAmpersand);
    // Appends one character as the filter writes it.
    static void AsEntity(std::string& out, char32_t character);
};

}  // namespace plx
