/*
 * Stores a version as three bytes, read from numbers or text, and orders it by the first part that
 * differs. Text goes through ArgList and parse() to Assign(), which narrows each part. The six
 * operators all rest on compare().
 */
#include "foundation/Version.h"

#include "foundation/ArgList.h"
#include "platform/core/Ascii.h"

#include <climits>
#include <ostream>
#include <string_view>

namespace plx {
namespace {

int CompareParts(std::uint8_t a, std::uint8_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

Version::Version() = default;

Version::Version(int major, int minor, int fix) { Assign(major, minor, fix); }

Version::Version(std::string const& text) {
    // A virtual call in a constructor does not reach a derived class, so an override of parse()
    // has no effect here.
    ArgList parts(std::string_view(text), '.');
    Assign(parse(parts, 0), parse(parts, 1), parse(parts, 2));
}

Version::~Version() = default;

void Version::Assign(int major, int minor, int fix) {
    // The cast keeps the low 8 bits, so a part that parse() limited to INT_MAX is stored as 255,
    // and -1 is too.
    major_ = static_cast<std::uint8_t>(major);
    minor_ = static_cast<std::uint8_t>(minor);
    fix_ = static_cast<std::uint8_t>(fix);
}

int Version::compare(Version const& other) const {
    if (int c = CompareParts(major_, other.major_)) return c;
    if (int c = CompareParts(minor_, other.minor_)) return c;
    return CompareParts(fix_, other.fix_);
}

bool Version::operator==(Version const& other) const { return compare(other) == 0; }
// The operators test for exactly 1 or -1, so an override of compare() must answer only -1, 0 or 1.
bool Version::operator>(Version const& other) const { return compare(other) == 1; }
bool Version::operator<(Version const& other) const { return compare(other) == -1; }
bool Version::operator>=(Version const& other) const { return compare(other) != -1; }
bool Version::operator<=(Version const& other) const { return compare(other) != 1; }
bool Version::operator!=(Version const& other) const { return compare(other) != 0; }

int Version::Major() const { return major_; }
int Version::Minor() const { return minor_; }
int Version::Fix() const { return fix_; }

int Version::parse(ArgList const& parts, int i) const {
    // A missing part reads as 0, which is how "6.3" becomes 6.3.0.
    if (i < 0 || i >= parts.size()) return 0;
    std::string_view text = parts[i];
    size_t at = 0;
    while (at < text.size() && ascii::IsSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && ascii::IsDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        // One above INT_MAX is enough to remember the overflow: negated it is exactly INT_MIN, and
        // left positive it is cut to INT_MAX below.
        if (value > INT_MAX) value = INT_MAX + 1LL;  // stays bounded however many digits follow
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::ostream& operator<<(std::ostream& out, Version const& version) {
    // Parts are below 256, so no locale's digit grouping can reach them.
    return out << version.Major() << '.' << version.Minor() << '.' << version.Fix();
}

}  // namespace plx
