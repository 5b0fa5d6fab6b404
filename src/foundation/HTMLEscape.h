#pragma once

// The one HTML escaper: text made safe for an HTML page, between tags and inside the double
// quotes of an attribute. The export layer builds its entity filter on it (HTMLEncoder, which
// adds the rule for code elements) and the action language's encoders use it as it is.
// Stateless: any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace plx {

class HTMLEscape {
public:
    // How an "&" is written: every one as "&amp;", one that begins an entity reference kept
    // (IsEntity), or every one kept.
    enum class Ampersands { kEncodeAll, kKeepEntities, kKeepAll };
    // What an attribute value is read by: an HTML page ("&" that begins no entity reference,
    // "<", ">" and the double quote encoded; entity references already there kept), or an XML
    // reader (every "&", "<", ">", the double quote and the apostrophe encoded, and each carriage
    // return and line feed as "&#10;"). Every other byte is kept.
    enum class Reader { kHTML, kXML };

    // Every "&" as "&amp;".
    static std::string EncodeAmpersands(std::string_view text);
    // Every double quote as "&quot;".
    static std::string EncodeQuotes(std::string_view text);
    // A value written between the double quotes of an attribute (href, src, class, title).
    static std::string AttributeValue(std::string_view value, Reader reader = Reader::kHTML);
    // Text shown as it is on a page: "<" and ">" encoded everywhere, "&" that begins no entity
    // reference as "&amp;", characters from 127 up as references (AsEntity), double quotes as
    // "&quot;".
    static std::string Text(std::string_view text);

    // The UTF-16 units of the text; bytes that are not UTF-8 are read as the text class reads
    // them.
    static std::u16string Units(std::string_view text);
    // Appends the units as a page shows them: "&" as asked; "<" and ">" as "&lt;" and "&gt;"
    // where quoteMarkupAt(index) says so (asked once for every unit, in order, before it is
    // written); every character from 127 up as AsEntity writes it, a surrogate pair one
    // reference.
    template <class QuoteMarkupAt>
    static void AppendUnits(std::string& out, std::u16string_view units, Ampersands ampersands,
                            QuoteMarkupAt&& quoteMarkupAt);
    // Whether AppendUnits would give the text back unchanged whatever it quotes: bytes below
    // 127 only, and no "&", "<" or ">".
    static bool IsPlain(std::string_view text);

    // The UTF-16 units after an ampersand read as the rest of an entity reference: "#", ASCII
    // letters and digits up to a ";".
    static bool IsEntity(std::u16string_view afterAmpersand);
    // Appends one code point: itself below 127, "&#x" and lower-case hexadecimal digits and ";"
    // from 127 up; U+FFFC (a picture's placeholder) is dropped.
    static void AsEntity(std::string& out, char32_t character);
};

template <class QuoteMarkupAt>
void HTMLEscape::AppendUnits(std::string& out, std::u16string_view units, Ampersands ampersands,
                             QuoteMarkupAt&& quoteMarkupAt) {
    for (size_t i = 0; i < units.size(); ++i) {
        bool const quote = quoteMarkupAt(i);
        char16_t const c = units[i];
        if (c == u'&') {
            bool const keep =
                ampersands == Ampersands::kKeepAll ||
                (ampersands == Ampersands::kKeepEntities && IsEntity(units.substr(i + 1)));
            out += keep ? "&" : "&amp;";
        } else if (c == u'<') {
            out += quote ? "&lt;" : "<";
        } else if (c == u'>') {
            out += quote ? "&gt;" : ">";
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            char32_t const point =
                0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            AsEntity(out, point);
            // The low half is asked about too, so a caller that follows the text keeps count.
            ++i;
            quoteMarkupAt(i);
        } else {
            AsEntity(out, c);
        }
    }
}

}  // namespace plx
