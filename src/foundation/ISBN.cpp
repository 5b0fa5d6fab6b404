#include "foundation/ISBN.h"

#include "platform/core/Ascii.h"

namespace plx {
namespace {

constexpr size_t kMostKept = 13;

// The text after a leading "ISBN-10" or "ISBN-13" label and its colon; the text itself without
// one. Without this the label's 1 and 0 or 3 would be taken as the number's first digits.
std::string_view WithoutLabel(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && ascii::IsSpace(text[start])) ++start;
    std::string_view rest = text.substr(start);
    if (rest.size() < 7) return text;
    std::string label(rest.substr(0, 7));
    for (char& c : label) c = ascii::ToLower(c);
    if (label != "isbn-10" && label != "isbn-13") return text;
    rest.remove_prefix(7);
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    return rest;
}

int ValueOf(char c) { return c - '0'; }

}  // namespace

ISBN::ISBN(std::string_view text) : rawData_(stripUnwantedCharacters(text)) {
    if (rawData_.size() == 10) data10_ = rawData_;
    if (rawData_.size() == 13) data13_ = rawData_;
}

std::string ISBN::stripUnwantedCharacters(std::string_view text) {
    std::string kept;
    for (char c : WithoutLabel(text)) {
        if (kept.size() == kMostKept) break;
        if (ascii::IsDigit(c) || c == 'X') kept += c;
    }
    return kept;
}

void ISBN::convertToIsbn13() {
    if (!data10_) return;
    std::string twelve = "978" + data10_->substr(0, 9);
    int sum = 0;
    for (size_t i = 0; i < twelve.size(); ++i) sum += (i % 2 == 0 ? 1 : 3) * ValueOf(twelve[i]);
    // An "X" among the first nine counts as its code's distance from "0", as every character
    // does; the character written back is the same.
    int const check = (10 - sum % 10) % 10;
    data13_ = twelve + static_cast<char>('0' + check);
}

void ISBN::convertToIsbn10() {
    if (!data13_) return;
    std::string const nine = data13_->substr(3, 9);
    int sum = 0;
    for (size_t i = 0; i < nine.size(); ++i) sum += static_cast<int>(10 - i) * ValueOf(nine[i]);
    int const check = (11 - sum % 11) % 11;
    data10_ = nine + (check == 10 ? 'X' : static_cast<char>('0' + check));
}

std::string ISBN::isbn10() {
    if (!isValid()) return {};
    if (!data10_) convertToIsbn10();
    return *data10_;
}

std::string ISBN::isbn13() {
    if (!isValid()) return {};
    if (!data13_) convertToIsbn13();
    return *data13_;
}

}  // namespace plx
