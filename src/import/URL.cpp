/*
 * Collects query pairs, joins them to the base address and hands the finished request to a
 * performer. Pairs must be added before Get or Post, since each builds its address from what the
 * two vectors hold at that moment; a key and its value share one index.
 */
#include "import/URL.h"

namespace plx {

URL::URL(std::string base) : URL(std::move(base), nullptr) {}

// A null performer is replaced by a new one, so Performer() can dereference the pointer without a
// test.
URL::URL(std::string base, std::shared_ptr<PlxInternet> performer)
    : base_(std::move(base)),
      performer_(performer ? std::move(performer) : std::make_shared<PlxInternet>()) {}

URL::~URL() = default;

void URL::Add(std::string const& key, std::string const& value) {
    keys_.push_back(key);
    values_.push_back(value);
}

void URL::Add(std::string const& key, int32_t value) { Add(key, std::to_string(value)); }

std::string URL::URLWithQuery() const {
    if (keys_.empty() || keys_.size() != values_.size()) return base_;
    std::string url = base_;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        url += i == 0 ? '?' : '&';
        url += CurlEasy::PercentEncode(keys_[i]);
        url += '=';
        url += CurlEasy::PercentEncode(values_[i]);
    }
    return url;
}

std::string URL::Get(double seconds) {
    HttpRequest request;
    request.url = URLWithQuery();
    request.seconds = seconds;
    return performer_->Send(request);
}

std::string URL::Post(std::string const& body, double seconds) {
    HttpRequest request;
    request.method = HttpRequest::Method::kPost;
    request.url = URLWithQuery();
    request.body = body;
    request.seconds = seconds;
    return performer_->Send(request);
}

}  // namespace plx
