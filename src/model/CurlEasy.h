#pragma once

// One HTTP request through libcurl, synchronously, on the calling thread: the one handle wrapper
// under the automatic fetch of notes and the web services (note sync, geocoding, status
// posting). Certificates are always verified. The answer keeps the status code; a request that
// got no answer at all says why in `error`.
//
// Service addresses (IsServiceAddress) are https, or plain http to this machine only, so that
// tests can talk to fakes on loopback while nothing else goes out in the clear.
//
// Nothing here logs a URL, a body or a header: they may carry tokens and passwords.
// Thread safety: any thread; each call makes its own handle.

#include <cstddef>
#include <string>
#include <vector>

namespace plx {

struct HttpRequest {
    enum class Method { kGet, kPost };
    enum class Redirects { kRefuse, kFollow };

    Method method = Method::kGet;
    std::string url;
    std::string body;
    // Whole header lines, "Name: value".
    std::vector<std::string> headers;
    double seconds = 15.0;
    std::size_t maxBytes = 10u * 1024u * 1024u;
    Redirects redirects = Redirects::kRefuse;
    // "http,https" for fetches; service requests are narrowed further by IsServiceAddress.
    std::string protocols = "http,https";
};

struct HttpAnswer {
    // 0 when no answer came.
    long status = 0;
    std::string body;
    std::string contentType;
    // Where the body came from, after redirects.
    std::string url;
    // Why no answer came; empty when one did, whatever its status.
    std::string error;
    // The body grew past the request's limit (and was dropped).
    bool tooLarge = false;

    bool Answered() const { return error.empty() && status != 0; }
    bool Succeeded() const { return Answered() && status >= 200 && status <= 299; }
};

class CurlEasy {
public:
    static HttpAnswer Perform(HttpRequest const& request);
    // https anywhere, http only to 127.0.0.1, ::1 or localhost.
    static bool IsServiceAddress(std::string const& url);
    // RFC 3986's unreserved characters pass; every other byte becomes %XX.
    static std::string PercentEncode(std::string const& text);
};

}  // namespace plx
