#include "export/HTMLEncoder.h"

#include "export/TagState.h"
#include "foundation/UnicodeString.h"
#include "platform/core/Ascii.h"

#include <unicode/unistr.h>

namespace plx {
namespace {

// The bytes after an ampersand read as an entity reference, as the encoder reads them.
bool BeginsEntity(std::string_view afterAmpersand) {
    std::u16string units;
    for (char c : afterAmpersand) {
        if (static_cast<unsigned char>(c) >= 128) break;
        units += static_cast<char16_t>(c);
        // The reference ends at its ";", and is none at any other character.
        if (c != '#' && !ascii::IsAlnum(c)) break;
    }
    return HTMLEncoder::IsEntity(units);
}

constexpr char32_t kObjectReplacement = 0xFFFC;

// Text the filter gives back as it is: every byte below 127 (127 and up become references) and
// no ampersand or markup character (so no code element either). Most titles and values are such
// text, and need no trip through UTF-16.
bool FiltersToItself(std::string_view text) {
    for (char const c : text) {
        if (static_cast<unsigned char>(c) >= 127 || c == '&' || c == '<' || c == '>') return false;
    }
    return true;
}

// The UTF-16 units of the text; bytes that are not UTF-8 are read as the text class reads them.
std::u16string Units(std::string_view text) {
    UnicodeString const unicode{std::string(text)};
    icu::UnicodeString const* units = unicode.CFString();
    if (!units) return {};
    return std::u16string(reinterpret_cast<char16_t const*>(units->getBuffer()),
                          static_cast<size_t>(units->length()));
}

std::string Replace(std::string_view text, char c, char const* with) {
    std::string out;
    out.reserve(text.size());
    for (char x : text) {
        if (x == c)
            out += with;
        else
            out += x;
    }
    return out;
}

}  // namespace

std::string HTMLEncoder::EncodeAmpersands(std::string_view text) {
    return Replace(text, '&', "&amp;");
}

std::string HTMLEncoder::EncodeQuotes(std::string_view text) {
    return Replace(text, '"', "&quot;");
}

bool HTMLEncoder::IsEntity(std::u16string_view afterAmpersand) {
    for (char16_t c : afterAmpersand) {
        if (c == u';') return true;
        if (c == u'#' || (c < 128 && ascii::IsAlnum(static_cast<char>(c)))) continue;
        return false;
    }
    return false;
}

void HTMLEncoder::AsEntity(std::string& out, char32_t character) {
    if (character == kObjectReplacement) return;
    if (character < 127) {
        out += static_cast<char>(character);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digits;
    for (char32_t rest = character; rest != 0; rest >>= 4)
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    out += "&#x" + digits + ";";
}

std::string HTMLEncoder::EntityFilter(std::string_view text, bool keepAmpersands, bool quoteHTML) {
    if (FiltersToItself(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    AppendEntityFiltered(out, Units(text), keepAmpersands, quoteHTML);
    return out;
}

void HTMLEncoder::AppendEntityFiltered(std::string& out, std::u16string_view all,
                                       bool keepAmpersands, bool quoteHTML) {
    std::u16string_view const units = all;
    TagState code("<code", "</code");
    for (size_t i = 0; i < units.size(); ++i) {
        code.Scan(all, i);
        char16_t const c = units[i];
        bool const quote = quoteHTML || code.InBody();
        if (c == u'&') {
            out += keepAmpersands || IsEntity(all.substr(i + 1)) ? "&" : "&amp;";
        } else if (c == u'<') {
            out += quote ? "&lt;" : "<";
        } else if (c == u'>') {
            out += quote ? "&gt;" : ">";
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            char32_t const point =
                0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            AsEntity(out, point);
            // The low half is scanned too, so the tag state keeps counting units.
            ++i;
            code.Scan(all, i);
        } else {
            AsEntity(out, c);
        }
    }
}

std::string HTMLEncoder::AttributeValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        switch (c) {
            case '&':
                out += BeginsEntity(text.substr(i + 1)) ? "&" : "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace plx
