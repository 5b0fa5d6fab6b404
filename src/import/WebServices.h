#pragma once

// Where the web services of note sync, geocoding and status posting are, and how long their
// requests may take: the installation's configuration ("NoteSyncServer", "GeocodeServer",
// "StatusServer", "NetworkTimeout"), unless a test has put fakes on loopback in its place.
//
// Thread safety: any thread.

#include <optional>
#include <string>

namespace plx {

struct WebServices {
    std::string noteSync;
    std::string geocode;
    std::string status;
    double seconds = 15.0;

    // The configuration's, or the ones set for testing.
    static WebServices Current();
    // For tests: every Current() answers these until a call without them.
    static void SetForTesting(std::optional<WebServices> services);
};

}  // namespace plx
