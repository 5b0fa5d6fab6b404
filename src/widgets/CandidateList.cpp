/*
 * Walks a set of strings in byte order or in case-folded order, and finds the completions of a
 * typed prefix. Sorting works on a copy, so the set keeps its byte order. Text is checked as UTF-8
 * before ICU decodes it; matching then runs on UTF-16 strings, so positions count UTF-16 units,
 * not bytes.
 */
#include "widgets/CandidateList.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace plx {

namespace {

// U8_NEXT moves i past one sequence and sets c negative when it is ill-formed. fromUTF8 would put
// in U+FFFD instead, which can make different broken strings look equal.
bool IsValidUtf8(std::string const& text) {
    int32_t i = 0;
    int32_t const length = int32_t(text.size());
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace

bool CandidateComparator::operator()(std::string const& a, std::string const& b) const {
    if (!IsValidUtf8(a) || !IsValidUtf8(b)) return a < b;
    return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b),
                                                       U_FOLD_CASE_DEFAULT) < 0;
}

void CandidateList::Apply(std::function<void(std::string const&)> const& block) const {
    for (std::string const& value : v_) block(value);
}

void CandidateList::SortAndApply(std::function<void(std::string const&)> const& block) const {
    std::vector<std::string> sorted(v_.begin(), v_.end());
    // Strings that differ only in case compare equal, so the stable sort keeps their set order:
    // "Red" stays before "red".
    std::stable_sort(sorted.begin(), sorted.end(), CandidateComparator());
    for (std::string const& value : sorted) block(value);
}

std::vector<std::string> CandidateList::StringsWithPrefix(std::string const& prefix) const {
    std::vector<std::string> found;
    found.reserve(10);
    if (!IsValidUtf8(prefix)) return found;
    icu::UnicodeString const wanted = icu::UnicodeString::fromUTF8(prefix);
    int32_t const blank = wanted.indexOf(char16_t(' '));
    for (std::string const& candidate : v_) {
        if (!IsValidUtf8(candidate)) continue;
        icu::UnicodeString const text = icu::UnicodeString::fromUTF8(candidate);
        if (text.length() < wanted.length()) continue;
        if (text.caseCompare(0, wanted.length(), wanted, U_FOLD_CASE_DEFAULT) != 0) continue;
        if (blank < 0) {
            found.push_back(candidate);
            continue;
        }
        std::string rest;
        // With the prefix "new y" the blank is at 3, so "New York" yields "York".
        text.tempSubString(blank + 1).toUTF8String(rest);
        found.push_back(rest);
    }
    return found;
}

}  // namespace plx
