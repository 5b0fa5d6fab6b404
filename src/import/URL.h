#pragma once

// One request address of a web service: a base address and query pairs in the order added,
// sent once as a GET or a POST, waiting for the answer. Values are percent-encoded, so that a
// "+", "&" or "=" in an e-mail address or a mark reaches the service as itself.
//
// A URL lives for one request on one thread. The performer may be shared with the other
// requests of the same client.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import/PlxInternet.h"

namespace plx {

class URL {
public:
    explicit URL(std::string base);
    URL(std::string base, std::shared_ptr<PlxInternet> performer);
    virtual ~URL();

    virtual void Add(std::string const& key, std::string const& value);
    virtual void Add(std::string const& key, int32_t value);
    // The body of a 2xx answer, else "".
    virtual std::string Post(std::string const& body, double seconds);
    virtual std::string Get(double seconds);
    // The base, then "?key=value&..." when there are pairs.
    virtual std::string URLWithQuery() const;

    PlxInternet& Performer() const { return *performer_; }

private:
    std::string base_;
    std::vector<std::string> keys_;
    std::vector<std::string> values_;
    std::shared_ptr<PlxInternet> performer_;
};

}  // namespace plx
