#include "drawing/layout/ColumnSpec.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "foundation/ArgList.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

// Reads an integer as a stream reads one: blanks skipped, an optional sign, then digits up to the
// first other character; no digits read as 0. Saturates instead of overflowing.
long long LeadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && ascii::IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long long kCeiling = 1'000'000'000'000LL;
    long long value = 0;
    for (; i < text.size() && ascii::IsDigit(text[i]); ++i) {
        value = std::min(kCeiling, value * 10 + (text[i] - '0'));
    }
    return negative ? -value : value;
}

}  // namespace

ColumnSpec::ColumnSpec(std::string spec) : spec_(std::move(spec)) { Parse(); }

int ColumnSpec::KeptWidth(long long width) {
    return static_cast<int>(std::clamp<long long>(width, 0, kMaxWidth));
}

void ColumnSpec::Parse() {
    size_t const open = spec_.find('(');
    size_t const close = spec_.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        attribute_ = spec_;
        return;
    }
    ArgList const args(std::string_view(spec_).substr(open + 1, close - open - 1), ';');
    if (args.empty()) return;
    width_ = KeptWidth(LeadingInteger(args[0]));
    attribute_ = spec_.substr(0, open);
    hasWidth_ = true;
    if (args.size() > 1) format_ = args[1];
}

}  // namespace plx
