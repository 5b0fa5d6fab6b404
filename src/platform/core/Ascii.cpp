/*
 * Applies the header's single-character ASCII rules to whole strings, one byte at a time, so
 * multi-byte UTF-8 passes unchanged.
 */
#include "platform/core/Ascii.h"

namespace plx::ascii {

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToLower(c);
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ToUpper(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    // A view into the caller's bytes, which must outlive it. Blanks only: b meets e, giving an
    // empty view.
    return text.substr(b, e - b);
}

}  // namespace plx::ascii
