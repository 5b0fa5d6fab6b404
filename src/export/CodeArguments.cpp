/*
 * Reads a signed decimal in one pass over the text, clamping after each digit so that no run of
 * digits, however long, can overflow.
 */
#include "export/CodeArguments.h"

#include <cstdint>
#include <limits>

#include "platform/core/Ascii.h"

namespace plx::code_arguments {

int32_t LeadingInteger(std::string_view text) {
    size_t position = 0;
    while (position < text.size() && ascii::IsSpace(text[position])) ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    int64_t value = 0;
    // One past the positive maximum, 2147483648, so that "-2147483648" survives negation; the same
    // digits without a sign come down to 2147483647 at the end.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; position < text.size() && ascii::IsDigit(text[position]); ++position) {
        value = value * 10 + (text[position] - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace plx::code_arguments
