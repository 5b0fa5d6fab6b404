#pragma once

// Whether a document may run shell commands and post status on its user's behalf: documents made
// on this machine or once allowed pass. Until the question can be put to the user every document
// is refused; an installed answer (tests, later the real gate) decides instead.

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
