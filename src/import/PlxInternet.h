#pragma once

// Performs one prepared request synchronously and keeps what the last one answered: its status
// code (0 when no answer came) and why it failed. Only 2xx answers count: any other status is a
// failure whose body is dropped, so callers never take an error page for data. Requests go only
// to service addresses (https, or http to this machine).
//
// The requests of one client share its performer and run one after another on one thread at a
// time; the performer has no lock of its own.

#include <string>

#include "model/CurlEasy.h"

namespace plx {

class PlxInternet {
public:
    PlxInternet() = default;
    virtual ~PlxInternet() = default;

    // The body of a 2xx answer; "" for any other answer or none.
    virtual std::string Send(HttpRequest const& request);

    // The last answer's status code, 0 when none came.
    long Response() const { return response_; }
    // Why the last request failed; "" on success.
    std::string const& Error() const { return error_; }

private:
    long response_ = 0;
    std::string error_;
};

}  // namespace plx
