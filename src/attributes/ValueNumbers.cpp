/*
 * Reads numbers from the start of a text and brings doubles into 32-bit range. The whole-number
 * readers that have limits share ReadDigits, which gathers digits in 64 bits and reports excess as
 * one more than the limit, leaving each caller to choose its clamped result. ReadWideLong and
 * ReadDouble use ParseDoublePrefix instead.
 */
#include "attributes/ValueNumbers.h"

#include <cmath>
#include <limits>

#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx::value_numbers {
namespace {

std::string_view SkipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && ascii::IsSpace(text[i])) ++i;
    return text.substr(i);
}

// Accumulates digits of the base from the start of text, saturating at limit.
uint64_t ReadDigits(std::string_view text, int base, uint64_t limit) {
    uint64_t number = 0;
    for (char c : text) {
        int digit = base == 16 ? ascii::HexValue(c) : (ascii::IsDigit(c) ? c - '0' : -1);
        if (digit < 0) break;
        number = number * uint64_t(base) + uint64_t(digit);
        // Once past the limit the number is reset to limit + 1 at each digit, so the next
        // multiplication by 10 or 16 still fits 64 bits however long the text is.
        if (number > limit) number = limit + 1;  // keeps growing digits from overflowing
    }
    return number;
}

}  // namespace

int32_t ReadLong(std::string_view text) {
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // This is 2147483648, the magnitude of the lowest int32_t. It does not fit as a positive
    // int32_t, so that case answers the minimum directly instead of casting and negating.
    constexpr uint64_t kMagnitude = uint64_t(std::numeric_limits<int32_t>::max()) + 1;
    uint64_t number = ReadDigits(text, 10, kMagnitude);
    if (negative)
        return number >= kMagnitude ? std::numeric_limits<int32_t>::min()
                                    : -static_cast<int32_t>(number);
    return number >= kMagnitude - 1 ? std::numeric_limits<int32_t>::max()
                                    : static_cast<int32_t>(number);
}

double ReadWideLong(std::string_view text) {
    text = SkipBlanks(text);
    size_t end = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    while (end < text.size() && ascii::IsDigit(text[end])) ++end;
    // Only sign and digits are passed on: "12e3" must read as 12 here, not as 12000.
    return number_text::ParseDoublePrefix(text.substr(0, end));
}

uint32_t ReadUnsigned(std::string_view text) {
    text = SkipBlanks(text);
    if (!text.empty() && text[0] == '-') return 0;
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    uint64_t number = ReadDigits(text, 10, kMax);
    return number > kMax ? uint32_t(kMax) : uint32_t(number);
}

uint32_t ReadHex(std::string_view text) {
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    uint64_t number = ReadDigits(text, 16, kMax);
    return number > kMax ? uint32_t(kMax) : uint32_t(number);
}

double ReadDouble(std::string_view text) { return number_text::ParseDoublePrefix(text); }

std::string_view AfterFirstWord(std::string_view text) {
    text = SkipBlanks(text);
    size_t i = 0;
    while (i < text.size() && !ascii::IsSpace(text[i])) ++i;
    // "Long[ 7 ]" leaves " 7 ]", whose leading blank the whole-number readers skip; a text of one
    // word leaves nothing, which they read as 0.
    return text.substr(i);
}

// The limits are tested before the cast, since converting an out-of-range double or NaN to an
// integer is undefined. In range the fraction is dropped: -2.9 gives -2.
int32_t ClampToLong(double number) {
    if (std::isnan(number)) return 0;
    if (number <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (number >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(number);
}

uint32_t ClampToUnsigned(double number) {
    if (std::isnan(number) || number <= 0) return 0;
    if (number >= double(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(number);
}

}  // namespace plx::value_numbers
