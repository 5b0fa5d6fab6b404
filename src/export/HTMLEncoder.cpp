#include "export/HTMLEncoder.h"

#include <unicode/unistr.h>

#include "foundation/UnicodeString.h"
#include "platform/core/Ascii.h"

namespace plx {
namespace {

constexpr char32_t kObjectReplacement = 0xFFFC;

// The code points of the text; bytes that are not UTF-8 are read as the text class reads them.
std::u32string CodePoints(std::string_view text) {
    UnicodeString const unicode{std::string(text)};
    icu::UnicodeString const* units = unicode.CFString();
    std::u32string points;
    if (!units) return points;
    for (int32_t i = 0; i < units->length(); i = units->moveIndex32(i, 1))
        points.push_back(static_cast<char32_t>(units->char32At(i)));
    return points;
}

}  // namespace

std::string HTMLEncoder::EncodeQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

bool HTMLEncoder::IsEntity(std::u32string_view afterAmpersand) {
    for (char32_t c : afterAmpersand) {
        if (c == ';') return true;
        if (c == '#' || (c < 128 && ascii::IsAlnum(static_cast<char>(c)))) continue;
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
    std::u32string const points = CodePoints(text);
    std::u32string_view const all(points);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < points.size(); ++i) {
        char32_t const c = points[i];
        if (c == '&')
            out += keepAmpersands || IsEntity(all.substr(i + 1)) ? "&" : "&amp;";
        else if (c == '<')
            out += quoteHTML ? "&lt;" : "<";
        else if (c == '>')
            out += quoteHTML ? "&gt;" : ">";
        else
            AsEntity(out, c);
    }
    return out;
}

}  // namespace plx
