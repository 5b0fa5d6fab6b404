/*
 * Turns text into markup by two routes. Attribute values are handled byte by byte, each byte kept
 * or swapped for a fixed replacement, so UTF-8 sequences pass through whole. Page text is
 * converted to UTF-16 unless it is plain, so that AppendUnits sees surrogate pairs and can write
 * each character from 127 up as one reference. Both routes use IsEntity to decide whether an
 * ampersand already begins a reference.
 */
#include "foundation/HTMLEscape.h"

#include <unicode/unistr.h>

#include "foundation/UnicodeString.h"
#include "platform/core/Ascii.h"

namespace plx {
namespace {

constexpr char32_t kObjectReplacement = 0xFFFC;

// The bytes after an ampersand read as an entity reference, as IsEntity reads units.
bool BeginsEntity(std::string_view afterAmpersand) {
    // Only the run that could form a reference is widened, not the whole rest of the value for
    // each ampersand.
    std::u16string units;
    for (char c : afterAmpersand) {
        if (static_cast<unsigned char>(c) >= 128) break;
        units += static_cast<char16_t>(c);
        // The reference ends at its ";", and is none at any other character.
        if (c != '#' && !ascii::IsAlnum(c)) break;
    }
    return HTMLEscape::IsEntity(units);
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

// The replacement of one byte of an attribute value, or null to keep it.
char const* AttributeReplacement(std::string_view text, size_t at, HTMLEscape::Reader reader) {
    bool const xml = reader == HTMLEscape::Reader::kXML;
    switch (text[at]) {
        case '&':
            // An existing "&lt;" stays as it is for HTML but becomes "&amp;lt;" for XML, while the
            // ampersand in "a&b" is encoded for both.
            return xml || !BeginsEntity(text.substr(at + 1)) ? "&amp;" : nullptr;
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return xml ? "&apos;" : nullptr;
        case '\n':
        case '\r':
            return xml ? "&#10;" : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

std::string HTMLEscape::EncodeAmpersands(std::string_view text) {
    return Replace(text, '&', "&amp;");
}

std::string HTMLEscape::EncodeQuotes(std::string_view text) { return Replace(text, '"', "&quot;"); }

std::string HTMLEscape::AttributeValue(std::string_view value, Reader reader) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (char const* with = AttributeReplacement(value, i, reader))
            out += with;
        else
            out += value[i];
    }
    return out;
}

std::string HTMLEscape::Text(std::string_view text) {
    // IsPlain does not look at double quotes, so they still need encoding on this shortcut.
    if (IsPlain(text)) return EncodeQuotes(text);
    std::string out;
    out.reserve(text.size());
    AppendUnits(out, Units(text), Ampersands::kKeepEntities, [](size_t) { return true; });
    // No reference the units make holds a double quote: encoding them afterwards is the same.
    return EncodeQuotes(out);
}

std::u16string HTMLEscape::Units(std::string_view text) {
    UnicodeString const unicode{std::string(text)};
    icu::UnicodeString const* units = unicode.CFString();
    if (!units) return {};
    // The length is passed because ICU's buffer need not end in a null.
    return std::u16string(reinterpret_cast<char16_t const*>(units->getBuffer()),
                          static_cast<size_t>(units->length()));
}

bool HTMLEscape::IsPlain(std::string_view text) {
    for (char const c : text) {
        // Without the cast, bytes from 128 up would be negative where char is signed and would
        // pass as plain.
        if (static_cast<unsigned char>(c) >= 127 || c == '&' || c == '<' || c == '>') return false;
    }
    return true;
}

bool HTMLEscape::IsEntity(std::u16string_view afterAmpersand) {
    for (char16_t c : afterAmpersand) {
        // Only the form counts: "&nosuch;" is taken as a reference, while "&b=2;" fails at the
        // "=".
        if (c == u';') return true;
        if (c == u'#' || (c < 128 && ascii::IsAlnum(static_cast<char>(c)))) continue;
        return false;
    }
    return false;
}

void HTMLEscape::AsEntity(std::string& out, char32_t character) {
    if (character == kObjectReplacement) return;
    if (character < 127) {
        out += static_cast<char>(character);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digits;
    // Digits come out lowest first, so each goes in at the front: 0xE9 gives "9", then "e9".
    for (char32_t rest = character; rest != 0; rest >>= 4)
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    out += "&#x" + digits + ";";
}

}  // namespace plx
