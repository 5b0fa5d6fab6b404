/*
 * Turns a URL and its limits into one blocking request and sorts the answer into a failure with
 * its reason or a success with the page.
 */
#include "model/NetworkFetch.h"

#include "model/CurlEasy.h"

namespace plx {

FetchOutcome NetworkFetch::Get(std::string const& url, FetchLimits const& limits) {
    HttpRequest request;
    request.url = url;
    request.seconds = limits.seconds;
    request.maxBytes = limits.maxBytes;
    request.redirects = HttpRequest::Redirects::kFollow;
    HttpAnswer answer = CurlEasy::Perform(request);
    FetchOutcome outcome;
    if (!answer.error.empty()) {
        outcome.error = answer.tooLarge ? "the page is larger than the fetch limit" : answer.error;
        return outcome;
    }
    // A completed transfer can still carry an error page: status 404 fails here with the body left
    // empty.
    if (answer.status >= 400) {
        outcome.error = "The requested URL returned error: " + std::to_string(answer.status);
        return outcome;
    }
    outcome.ok = true;
    outcome.body = std::move(answer.body);
    outcome.contentType = std::move(answer.contentType);
    outcome.url = std::move(answer.url);
    return outcome;
}

}  // namespace plx
