#pragma once

// Makes text safe for an HTML page: ampersands that begin no entity, markup characters where
// asked or where typed inside a code element, and every character outside ASCII written as a
// numeric character reference. Stateless: any thread.

#include <string>
#include <string_view>

namespace plx {

class HTMLEncoder {
public:
    // Every "&" as "&amp;".
    static std::string EncodeAmpersands(std::string_view text);
    // Every double quote as "&quot;".
    static std::string EncodeQuotes(std::string_view text);
    // keepAmpersands: every "&" stays; otherwise only one that begins an entity reference
    // (IsEntity) stays and any other becomes "&amp;". "<" and ">" become "&lt;" and "&gt;" when
    // quoteHTML is set or inside the body of a "<code" element. Characters from 127 up become
    // "&#x…;" (a surrogate pair one reference); U+FFFC (a picture's placeholder) is dropped.
    static std::string EntityFilter(std::string_view text, bool keepAmpersands, bool quoteHTML);
    // The same filter over UTF-16 units, appended to out (unpaired surrogates are written as
    // references of their own).
    static void AppendEntityFiltered(std::string& out, std::u16string_view units,
                                     bool keepAmpersands, bool quoteHTML);
    // A value written between the double quotes of an attribute (href, class, title, target):
    // "&" that begins no entity reference, "<", ">" and the double quote encoded; entity
    // references already there kept and every other byte too, so a value without those
    // characters comes out unchanged.
    static std::string AttributeValue(std::string_view value);
    // The UTF-16 units after an ampersand read as the rest of an entity reference: "#", ASCII
    // letters and digits up to a ";".
    static bool IsEntity(std::u16string_view afterAmpersand);
    // Appends one code point as the filter writes it.
    static void AsEntity(std::string& out, char32_t character);
};

}  // namespace plx
