/*
 * Builds the program's version from the build configuration, keeping the short and long texts
 * beside the numeric parts inherited from Version.
 */
#include "foundation/VersionResource.h"

#include "PlxBuildConfig.h"

#include <locale>
#include <sstream>

namespace plx {
namespace {

std::optional<std::string> BuildNumber() {
    std::string build = PLX_BUILD_NUMBER;
    // Without a build number the long text stays equal to the short one; with "145", "6.3.2"
    // becomes "6.3.2 145".
    if (build.empty()) return std::nullopt;
    return build;
}

}  // namespace

VersionResource::VersionResource(int) : VersionResource(PLX_VERSION_STRING, BuildNumber()) {}

VersionResource::VersionResource(std::string const& shortVersion,
                                 std::optional<std::string> const& build)
    : short_(shortVersion), long_(shortVersion) {
    if (build) long_ += " " + *build;
    std::istringstream in(shortVersion);
    // Keeps the global locale's digit grouping out of the reading.
    in.imbue(std::locale::classic());
    // A failed read leaves its part 0 and stops the ones after it.
    int major = 0, minor = 0, fix = 0;
    // Any character passes as a separator, so "6.3b2" reads as 6.3.2.
    char separator = 0;
    in >> major >> separator >> minor >> separator >> fix;
    Assign(major, minor, fix);
}

Version VersionResource::AsVersion() const { return Version(Major(), Minor(), Fix()); }

// True when the given version comes before this one: 6.3.0 answers true for 6, 2, 0.
bool VersionResource::IsBefore(int major, int minor, int fix) const {
    return compare(Version(major, minor, fix)) == 1;
}

std::string const& ShortVersionString() {
    static std::string const value = VersionResource().ShortString();
    return value;
}

}  // namespace plx
