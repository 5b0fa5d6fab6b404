#pragma once

// Numbers in code arguments: a decimal integer at the front of the text, as the codes that take
// counts and limits read it.

#include <cstdint>
#include <string_view>

namespace plx::code_arguments {

// Leading ASCII blanks skipped, an optional sign, then digits up to the first character that
// cannot continue the number; 0 when there are none. Held to the 32-bit range.
int32_t LeadingInteger(std::string_view text);

}  // namespace plx::code_arguments
