#include "model/DocumentTrust.h"

namespace plx {

namespace {

DocumentTrust::Answer& Installed() {
    static DocumentTrust::Answer answer;
    return answer;
}

}  // namespace

bool DocumentTrust::Allows(Hypertext const* document) {
    Answer const& answer = Installed();
    return answer && answer(document);
}

void DocumentTrust::Install(Answer answer) { Installed() = std::move(answer); }

namespace {
thread_local DocumentTrust::Request const* innermost = nullptr;
}  // namespace

DocumentTrust::Request const* DocumentTrust::CurrentRequest() { return innermost; }

DocumentTrust::StRequest::StRequest(Node* note, std::string what)
    : request_{note, std::move(what)}, outer_(innermost) {
    innermost = &request_;
}

DocumentTrust::StRequest::~StRequest() { innermost = outer_; }

}  // namespace plx
