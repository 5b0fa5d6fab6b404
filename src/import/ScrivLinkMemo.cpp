#include "import/ScrivLinkMemo.h"

#include <limits>

namespace plx {

namespace {

bool IsRangeBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads a signed decimal number at `at` after blanks, as a formatted stream read does: false,
// with nothing consumed past the blanks and sign, when no digit follows. Saturates.
bool ReadSigned(std::string const& text, size_t& at, int64_t& value) {
    while (at < text.size() && IsRangeBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    int64_t const limit = std::numeric_limits<int64_t>::max();
    int64_t number = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        int digit = text[at++] - '0';
        number = number > (limit - digit) / 10 ? limit : number * 10 + digit;
    }
    value = negative ? -number : number;
    return true;
}

}  // namespace

ScrivLinkMemo::ScrivLinkMemo(Node* source, std::string const& range, std::string const& targetID)
    : source(source), targetID(targetID) {
    size_t at = 0;
    int64_t value = 0;
    if (!ReadSigned(range, at, value)) {
        start = 0;
        return;
    }
    start = value;
    while (at < range.size() && IsRangeBlank(range[at])) ++at;
    if (at >= range.size()) return;
    ++at;  // the separator, whatever it is
    length = ReadSigned(range, at, value) ? value : 0;
}

}  // namespace plx
