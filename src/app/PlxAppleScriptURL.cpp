/*
 * Splits a URL by cutting it from the outside in: the scheme from the front, then the fragment and
 * the query from the back, then the authority, with the path as what is left. The constructor
 * stores the parts as written; decoding waits until a part is asked for and happens anew at each
 * call. PercentDecode yields nothing for a broken escape or for bytes that ValidUTF8 refuses, so a
 * part that cannot be decoded looks the same as one that was not there.
 */
#include "app/PlxAppleScriptURL.h"

#include <cstdint>

#include "platform/core/Ascii.h"

namespace plx {

namespace {

// Reads the length from the lead byte, gathers six bits from each continuation byte and then
// checks the finished point: C0 80 gives point 0 in two bytes, below 0x80, and is refused.
bool ValidUTF8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto const c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        uint32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto const next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode are no UTF-8.
        if ((length == 2 && point < 0x80) || (length == 3 && point < 0x800) ||
            (length == 4 && point < 0x10000) || point > 0x10FFFF ||
            (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool ValidScheme(std::string_view scheme) {
    if (scheme.empty() || !ascii::IsAlpha(scheme[0])) return false;
    for (char c : scheme)
        if (!ascii::IsAlnum(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

std::optional<std::string> Decoded(std::optional<std::string> const& part) {
    if (!part) return std::nullopt;
    return PlxAppleScriptURL::PercentDecode(*part);
}

}  // namespace

std::optional<std::string> PlxAppleScriptURL::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" at the end is refused, "%41" becomes "A".
        if (i + 2 >= text.size()) return std::nullopt;
        int const high = ascii::HexValue(text[i + 1]);
        int const low = ascii::HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (!ValidUTF8(out)) return std::nullopt;
    return out;
}

PlxAppleScriptURL::PlxAppleScriptURL(std::string_view text) {
    // scheme: up to the first ":", before any "/", "?" or "#".
    std::size_t const colon = text.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view const scheme = text.substr(0, colon);
    if (scheme.find_first_of("/?#") != std::string_view::npos || !ValidScheme(scheme)) return;
    scheme_ = std::string(scheme);
    std::string_view rest = text.substr(colon + 1);

    // The fragment goes first, since a "?" behind "#" belongs to it: "x:a?b#c?d" has the query "b"
    // and the fragment "c?d".
    std::size_t const hash = rest.find('#');
    if (hash != std::string_view::npos) {
        fragment_ = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    std::size_t const question = rest.find('?');
    if (question != std::string_view::npos) {
        query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        std::size_t const slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // From "//me@Doc:1/a" this leaves the host "Doc:1" and the path "/a"; the last "@" ends
        // the user information.
        std::size_t const at = authority.rfind('@');
        if (at != std::string_view::npos) authority = authority.substr(at + 1);
        if (!authority.empty()) host_ = std::string(authority);
    }
    if (!rest.empty()) path_ = std::string(rest);
}

std::optional<std::string> PlxAppleScriptURL::Docname() const { return Decoded(host_); }
std::optional<std::string> PlxAppleScriptURL::Path() const { return Decoded(path_); }
std::optional<std::string> PlxAppleScriptURL::Fragment() const { return Decoded(fragment_); }

}  // namespace plx
