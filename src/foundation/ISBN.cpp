#include "foundation/ISBN.h"

#include "platform/core/Ascii.h"

namespace plx {
namespace {

constexpr size_t kMostKept = 13;

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (!ascii::IsDigit(c)) return false;
    return true;
}

}  // namespace

char ISBN::Check10(std::string_view nineDigits) {
    int sum = 0;
    for (size_t i = 0; i < 9 && i < nineDigits.size(); ++i)
        sum += static_cast<int>(10 - i) * (nineDigits[i] - '0');
    int const check = (11 - sum % 11) % 11;
    return check == 10 ? 'X' : static_cast<char>('0' + check);
}

char ISBN::Check13(std::string_view twelveDigits) {
    int sum = 0;
    for (size_t i = 0; i < 12 && i < twelveDigits.size(); ++i)
        sum += (i % 2 == 0 ? 1 : 3) * (twelveDigits[i] - '0');
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

ISBN::ISBN(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (kept.size() == kMostKept) break;
        if (ascii::IsDigit(c) || c == 'X') kept += c;
    }
    std::string_view const body =
        std::string_view(kept).substr(0, kept.empty() ? 0 : kept.size() - 1);
    if (kept.size() == 10 && AllDigits(body) && Check10(body) == kept.back()) digits_ = kept;
    if (kept.size() == 13 && AllDigits(kept) && Check13(body) == kept.back()) digits_ = kept;
}

std::string ISBN::Isbn10() const {
    if (digits_.size() == 10) return digits_;
    if (digits_.size() != 13 || digits_.compare(0, 3, "978") != 0) return {};
    std::string nine = digits_.substr(3, 9);
    return nine + Check10(nine);
}

std::string ISBN::Isbn13() const {
    if (digits_.size() == 13) return digits_;
    if (digits_.size() != 10) return {};
    std::string twelve = "978" + digits_.substr(0, 9);
    return twelve + Check13(twelve);
}

}  // namespace plx
