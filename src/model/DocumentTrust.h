#pragma once

// Whether a document may run shell commands and post status on its user's behalf: documents made
// on this machine or once allowed pass. The installed answer decides (the application installs
// the user's trust gate, action/TrustGate.h, at start-up; tests install their own); with none
// installed every document is refused.

#include <functional>
#include <string>

namespace plx {

class Hypertext;
class Node;

class DocumentTrust {
public:
    using Answer = std::function<bool(Hypertext const*)>;
    static bool Allows(Hypertext const* document);
    // An empty function goes back to refusing. Not synchronised: install before documents run.
    static void Install(Answer answer);

    // What the call now asking is about, so that a refusal can say so: the note it runs for
    // (may be null) and a short text of what it asks (a command, "posting a status").
    struct Request {
        Node* note = nullptr;
        std::string what;
    };
    // The innermost request made known on this thread; null when none is.
    static Request const* CurrentRequest();

    // Makes a request known on this thread for its scope.
    class StRequest {
    public:
        StRequest(Node* note, std::string what);
        ~StRequest();
        StRequest(StRequest const&) = delete;
        StRequest& operator=(StRequest const&) = delete;

    private:
        Request request_;
        Request const* outer_;
    };
};

}  // namespace plx
