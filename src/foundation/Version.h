#pragma once

// A version number major.minor.fix, each part an unsigned 8-bit number (a larger part keeps only
// its low 8 bits, so 300 becomes 44). Compared part by part as numbers, so 6.10.0 is after 6.9.9.
// A plain value without locks.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace plx {

class ArgList;

class Version {
public:
    // 0.0.0.
    Version();
    Version(int major, int minor, int fix);
    // Splits the text at "." as an ArgList and reads the first three parts with parse():
    // "6.3" is 6.3.0, "6.3b2" is 6.3.0, "abc" is 0.0.0.
    explicit Version(std::string const& text);
    virtual ~Version();

    // -1, 0 or 1: major first, then minor, then fix.
    virtual int compare(Version const& other) const;
    virtual bool operator==(Version const& other) const;
    virtual bool operator>(Version const& other) const;
    virtual bool operator<(Version const& other) const;
    virtual bool operator>=(Version const& other) const;
    virtual bool operator<=(Version const& other) const;
    virtual bool operator!=(Version const& other) const;
    virtual int Major() const;
    virtual int Minor() const;
    virtual int Fix() const;
    // The part at index i read as a decimal integer: leading blanks skipped, an optional sign,
    // then digits up to the first other character; 0 when there is no such part or it does not
    // begin with a number. Numbers too large for an int stop at the int's limit.
    virtual int parse(ArgList const& parts, int i) const;

protected:
    void Assign(int major, int minor, int fix);

private:
    std::uint8_t major_ = 0;
    std::uint8_t minor_ = 0;
    std::uint8_t fix_ = 0;
};

// Writes "major.minor.fix", as 6.3.2.
std::ostream& operator<<(std::ostream& out, Version const& version);

}  // namespace plx
