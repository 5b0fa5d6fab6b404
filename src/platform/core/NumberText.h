#pragma once

// Numbers to and from text without the C locale: "1.5" everywhere, NaN printed as "nan".

#include <optional>
#include <string>
#include <string_view>

namespace plx::number_text {

// Shortest text that reads back as the same double ("1.5", "2", "1e+21", "nan", "inf", "-inf").
std::string FormatDouble(double value);
// Fixed notation with the given number of decimals ("3.14"); NaN is "nan".
std::string FormatFixed(double value, int decimals);
// General form with the given number of significant digits, as printf's "%.Ng" writes it in
// the "C" locale ("0.3", "1e+21", "0.333333"); NaN of either sign is "nan", infinities "inf"
// and "-inf".
std::string FormatGeneral(double value, int significantDigits);
std::string FormatInt(long long value);
std::string FormatUnsigned(unsigned long long value);

// Reads a whole text as a double (leading and trailing ASCII blanks allowed, leading "+" allowed);
// nothing when the text is not one number.
std::optional<double> ParseDouble(std::string_view text);
// Reads the longest leading number, as strtod would in the "C" locale; sets consumed to the
// number of bytes read (0 when there is no number) and answers 0 then.
double ParseDoublePrefix(std::string_view text, size_t* consumed = nullptr);
std::optional<long long> ParseInt(std::string_view text);

}  // namespace plx::number_text
