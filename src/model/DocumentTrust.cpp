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

}  // namespace plx
