#pragma once

// Whether a document may run shell commands and post status on its user's behalf: documents made
// on this machine or once allowed pass. The installed answer decides (the application installs
// the user's trust gate, action/TrustGate.h, at start-up; tests install their own); with none
// installed every document is refused.

#include <functional>

namespace plx {

class Hypertext;

class DocumentTrust {
public:
    using Answer = std::function<bool(Hypertext const*)>;
    static bool Allows(Hypertext const* document);
    // An empty function goes back to refusing. Not synchronised: install before documents run.
    static void Install(Answer answer);
};

}  // namespace plx
