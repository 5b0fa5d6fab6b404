#pragma once

// Character classes that never consult the C library's locale: the logic reads UTF-8 bytes and
// must treat them the same whatever locale the interface has set for the process.

#include <string>
#include <string_view>

namespace plx::ascii {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAlpha(char c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Blank in the C sense: space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr char ToLower(char c) { return IsUpper(c) ? char(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return IsLower(c) ? char(c - 'a' + 'A') : c; }
// Value of a hexadecimal digit, or -1.
constexpr int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// Case-insensitive comparison of ASCII letters; other bytes compare as they are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Text without leading and trailing ASCII blanks.
std::string_view TrimBlanks(std::string_view text);

}  // namespace plx::ascii
