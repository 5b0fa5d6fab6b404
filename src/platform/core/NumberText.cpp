/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale. The floating-point formatters deal with NaN and infinity first, so that their spelling
 * is fixed, and those that take a precision fall back to FormatDouble when the result overflows
 * the buffer. ParseDouble builds on ParseDoublePrefix and insists that the whole trimmed text was
 * used.
 */
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/Ascii.h"

namespace plx::number_text {

std::string FormatDouble(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return "0";  // also folds -0
    char buf[64];
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so this cannot run out of room.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point; with a sign and the point that leaves
    // room for 89 decimals. A longer result falls back to the shortest form.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return FormatDouble(value);
    std::string out(buf, res.ptr);
    if (out.size() > 1 && out[0] == '-' && out.find_first_not_of("0.", 1) == std::string::npos)
        out.erase(0, 1);  // "-0.00" reads oddly; a value that rounds to zero is zero
    return out;
}

std::string FormatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return "nan";  // glibc writes a negative NaN as "-nan"
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general,
                             significantDigits < 1 ? 1 : significantDigits);
    if (res.ec != std::errc()) return FormatDouble(value);
    return std::string(buf, res.ptr);
}

std::string FormatInt(long long value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string FormatUnsigned(unsigned long long value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

double ParseDoublePrefix(std::string_view text, size_t* consumed) {
    size_t i = 0;
    while (i < text.size() && ascii::IsSpace(text[i])) ++i;
    size_t start = i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    auto res = std::from_chars(text.data() + i, text.data() + text.size(), value,
                               std::chars_format::general);
    // The last test rejects a second sign, because from_chars would take the minus in "+-5" as its
    // own.
    if (res.ec == std::errc::invalid_argument || res.ptr == text.data() + i ||
        (i > start && i < text.size() && (text[i] == '+' || text[i] == '-'))) {
        if (consumed) *consumed = 0;
        return 0;
    }
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; strtod answers infinity or zero.
        bool tiny = false;
        for (const char* p = text.data() + i; p < res.ptr; ++p)
            if (*p == 'e' || *p == 'E') {
                tiny = p + 1 < res.ptr && p[1] == '-';
                break;
            }
        value = tiny ? 0.0 : HUGE_VAL;
    }
    if (consumed) *consumed = size_t(res.ptr - text.data());
    return negative ? -value : value;
}

std::optional<double> ParseDouble(std::string_view text) {
    std::string_view t = ascii::TrimBlanks(text);
    if (t.empty()) return std::nullopt;
    size_t used = 0;
    double v = ParseDoublePrefix(t, &used);
    // "1.5x" uses 3 of 4 bytes and so is no number; a text without any number uses 0 and fails
    // here too.
    if (used != t.size()) return std::nullopt;
    return v;
}

std::optional<long long> ParseInt(std::string_view text) {
    std::string_view t = ascii::TrimBlanks(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    long long v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // A value too large for long long gives nothing rather than a clamped result, and so does
    // "12.5", where reading stops at the point.
    if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

}  // namespace plx::number_text
