#pragma once

// The time zone the system is set to, read afresh on every call: $TZ when it names a zone,
// otherwise the zone that /etc/localtime links to, otherwise what ICU detects. ICU reads the
// host's zone once and keeps it, so a zone changed while the program runs is seen only here.
// Any thread; it reads the environment and the file system and changes nothing.

#include <unicode/timezone.h>

#include <memory>
#include <string>

namespace plx::platform {

// The zone's identifier ("Europe/Paris") as $TZ or the /etc/localtime link names it; "" when
// neither names one.
std::string HostTimeZoneID();
// The zone itself; never null.
std::unique_ptr<icu::TimeZone> DetectHostTimeZone();

}  // namespace plx::platform
