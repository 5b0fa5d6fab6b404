/*
 * Checks, measures, reverses and encodes UTF-8 by byte position, leaving the decoding rules to
 * ICU's macros. Those macros index with int32_t, so each function that uses them treats texts
 * longer than INT32_MAX separately. IsValid() builds on AsciiPrefix() to decode only what is not
 * ASCII.
 */
#include "foundation/Utf8.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstring>

namespace plx::utf8 {

size_t AsciiPrefix(std::string_view text) {
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    char const* const data = text.data();
    size_t const size = text.size();
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t word;
        // Copying avoids an unaligned read. The mask is the same for each byte, so byte order does
        // not matter.
        std::memcpy(&word, data + at, sizeof word);
        // The byte loop below finds the exact place inside this word, and also handles a tail
        // shorter than eight bytes.
        if (word & kHighBits) break;
    }
    while (at < size && static_cast<unsigned char>(data[at]) < 0x80) ++at;
    return at;
}

bool IsValid(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
    int32_t i = 0;
    while (i < length) {
        // ASCII runs are valid as they stand: only the characters beyond them are decoded.
        i += static_cast<int32_t>(AsciiPrefix(text.substr(static_cast<size_t>(i))));
        if (i == length) break;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT moves i past what it read and makes c negative for an ill-formed sequence.
        if (c < 0) return false;
    }
    return true;
}

size_t CharacterStart(std::string_view text, size_t position) {
    if (position == 0 || position >= text.size() || text.size() > static_cast<size_t>(INT32_MAX))
        return position;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto at = static_cast<int32_t>(position);
    // In "aé", bytes 61 C3 A9, position 2 moves back to 1.
    U8_SET_CP_START(bytes, 0, at);
    return static_cast<size_t>(at);
}

std::string ReverseCharacters(std::string_view text) {
    if (text.size() > static_cast<size_t>(INT32_MAX))
        return std::string(text.rbegin(), text.rend());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto const length = static_cast<int32_t>(text.size());
    std::string reversed(text.size(), '\0');
    size_t end = text.size();
    for (int32_t i = 0; i < length;) {
        int32_t const start = i;
        U8_FWD_1(bytes, i, length);
        auto const size = static_cast<size_t>(i - start);
        // Fills the result from its end: for "aé" the "a" goes to index 2, then the two bytes of
        // "é" to index 0, giving C3 A9 61.
        end -= size;
        reversed.replace(end, size, text.substr(static_cast<size_t>(start), size));
    }
    return reversed;
}

// The lead byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace plx::utf8
