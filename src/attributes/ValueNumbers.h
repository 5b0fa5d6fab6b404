#pragma once

// The lenient number readers of values: each skips leading ASCII blanks, reads the longest number
// at the start of the text and stops at the first byte that cannot continue it; no number gives 0.
// They never consult the C locale. Out-of-range numbers are held at the nearest limit.

#include <cstdint>
#include <string_view>

namespace plx::value_numbers {

// An optional sign and decimal digits.
int32_t ReadLong(std::string_view text);
// The same whole number as a double, without the 32-bit limits.
double ReadWideLong(std::string_view text);
// An optional "+" and decimal digits; a negative number gives 0.
uint32_t ReadUnsigned(std::string_view text);
// Hexadecimal digits, without prefix or sign.
uint32_t ReadHex(std::string_view text);
// A decimal or exponent number, "inf" or "nan" (what strtod reads in the "C" locale).
double ReadDouble(std::string_view text);
// The text after its first blank-delimited word: the body of a tagged form such as "Long[ 7 ]".
std::string_view AfterFirstWord(std::string_view text);

// A double brought into range: NaN gives 0.
int32_t ClampToLong(double number);
uint32_t ClampToUnsigned(double number);

}  // namespace plx::value_numbers
