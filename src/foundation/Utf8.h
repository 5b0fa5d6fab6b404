#pragma once

// Small UTF-8 helpers shared by the text classes: validity and encoding of one code point.

#include <string>
#include <string_view>

namespace plx::utf8 {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// How many bytes the text starts with below 0x80, its ASCII prefix: the whole text when it is
// ASCII alone. Read a word at a time, since most texts are mostly ASCII.
size_t AsciiPrefix(std::string_view text);

// True when the bytes are well-formed UTF-8 (no surrogates, no overlong forms, nothing past
// U+10FFFF). Zero bytes are allowed.
bool IsValid(std::string_view text);

// A byte position moved back to the first byte of the character it falls inside; a position at
// a character's start, at or past the end, or among bytes that are not UTF-8 stays.
size_t CharacterStart(std::string_view text, size_t position);

// The characters of the text in reverse order, each kept whole; a byte that is not part of a
// well-formed character counts as one character.
std::string ReverseCharacters(std::string_view text);

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF append U+FFFD.
void Append(std::string& out, char32_t codePoint);

}  // namespace plx::utf8
