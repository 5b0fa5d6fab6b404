#pragma once

// The application's own version, taken from the constants the build bakes into
// PlxBuildConfig.h: the short version string (PLX_VERSION_STRING, as "0.1.0") and the build
// number (PLX_BUILD_NUMBER). The long version string is the short one, a space and the build
// number, or the short one alone when there is no build number.
//
// The numbers are read from the short string as an integer, any one character, an integer, any
// one character, an integer; a part that is missing or unreadable stays 0 and ends the reading,
// so "6.3b2" is 6.3.2 and "7.1" is 7.1.0.

#include "foundation/Version.h"

#include <optional>
#include <string>

namespace plx {

class VersionResource : public Version {
public:
    // The argument has no effect.
    explicit VersionResource(int unused = 0);
    // The same reading from given values instead of the build's: the short version string and
    // the build number, if there is one.
    VersionResource(std::string const& shortVersion, std::optional<std::string> const& build);

    Version AsVersion() const;
    // Whether major.minor.fix lies before this version (this version compares greater).
    bool IsBefore(int major, int minor, int fix) const;

    std::string const& ShortString() const { return short_; }
    std::string const& LongString() const { return long_; }

private:
    std::string short_;
    std::string long_;
};

// The application's short version string, one value for the whole process; saved documents
// record it as the program that saved them.
std::string const& ShortVersionString();

}  // namespace plx
