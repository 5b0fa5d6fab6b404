/*
 * Finds the system's time zone by turning a setting into a zone name and having ICU look it up.
 * HostTimeZoneID takes the name from TZ, or else from the target of the /etc/localtime link;
 * DetectHostTimeZone falls back to ICU's own detection when that name is empty or unknown.
 */
#include "platform/core/HostTimeZone.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace plx::platform {

namespace {

// "…/zoneinfo/posix/Europe/Paris" and ":Europe/Paris" name Europe/Paris.
std::string ZoneNamed(std::string_view text) {
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    constexpr std::string_view kFolder = "zoneinfo/";
    if (auto at = text.rfind(kFolder); at != std::string_view::npos)
        text.remove_prefix(at + kFolder.size());
    for (std::string_view variant : {"posix/", "right/"})
        if (text.substr(0, variant.size()) == variant) text.remove_prefix(variant.size());
    return std::string(text);
}

}  // namespace

std::string HostTimeZoneID() {
    // An empty TZ counts as unset. A rule text is passed on as it is and weeded out by
    // DetectHostTimeZone.
    if (const char* tz = std::getenv("TZ"); tz && *tz) return ZoneNamed(tz);
    std::error_code error;
    std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", error);
    return error ? std::string() : ZoneNamed(link.string());
}

std::unique_ptr<icu::TimeZone> DetectHostTimeZone() {
    std::string id = HostTimeZoneID();
    if (!id.empty()) {
        std::unique_ptr<icu::TimeZone> zone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
        // For a name it does not know, ICU answers its "unknown" zone rather than null.
        if (zone && *zone != icu::TimeZone::getUnknown()) return zone;
    }
    // A POSIX rule such as "EST5EDT,M3.2.0,M11.1.0", or no setting at all.
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
}

}  // namespace plx::platform
