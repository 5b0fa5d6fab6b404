#pragma once

// Numbers the language writes as text. Never through the C locale; not-a-number is "nan" (never
// "-nan"), infinities "inf" and "-inf". Operators and functions write with different precision,
// and code that writes a number for the language calls one of these two, not a formatter of its
// own.

#include <string>

namespace plx {

// What the binary operators compute: 16 significant digits in general form, trailing zeros
// dropped ("0.3" for 0.1 + 0.2, "0.3333333333333333", "1e+21").
std::string OperatorNumberText(double value);
// What functions and aggregates write: 6 significant digits in general form ("0.333333",
// "1.23457e+06", "-0").
std::string FunctionNumberText(double value);

}  // namespace plx
