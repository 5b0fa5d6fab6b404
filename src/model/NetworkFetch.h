#pragma once

// One HTTP or HTTPS GET, synchronously, for a note's automatic fetch. Only http and https are
// followed, redirects included; certificates are always verified; the body is capped.

#include <cstddef>
#include <string>

namespace plx {

struct FetchLimits {
    double seconds = 15.0;
    std::size_t maxBytes = 10u * 1024u * 1024u;
};

struct FetchOutcome {
    bool ok = false;
    std::string body;
    std::string contentType;
    // Where the body came from, after redirects.
    std::string url;
    // Why the fetch failed; empty on success.
    std::string error;
};

class NetworkFetch {
public:
    static FetchOutcome Get(std::string const& url, FetchLimits const& limits);
};

}  // namespace plx
