/*
 * Refuses a non-service address before asking for any transfer, then turns a transport error or a
 * non-2xx status into an empty body plus a message.
 */
#include "import/PlxInternet.h"

namespace plx {

std::string PlxInternet::Send(HttpRequest const& request) {
    response_ = 0;
    error_.clear();
    if (!CurlEasy::IsServiceAddress(request.url)) {
        error_ = "only https, or http to this machine, is used for web services";
        return {};
    }
    HttpAnswer answer = CurlEasy::Perform(request);
    // Stored before the checks, so a 404 still shows in Response().
    response_ = answer.status;
    if (!answer.error.empty()) {
        error_ = std::move(answer.error);
        return {};
    }
    if (!answer.Succeeded()) {
        error_ = "the service answered with status " + std::to_string(answer.status);
        return {};
    }
    return std::move(answer.body);
}

}  // namespace plx
