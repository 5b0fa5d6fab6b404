#pragma once

// Whether a document may run shell commands and post status on its user's behalf: documents made
// on this machine or once allowed pass. The installed answer decides (the application installs
// the user's trust gate, action/TrustGate.h, at start-up; tests install their own); with none
// installed every document is refused.
//
// Text read out of notes (names, texts, values) that an export expands as codes may have come from
// a file, a page or another program. While a thread expands such text (StNoteData), nothing it
// runs reaches outside the program, in any document, whatever the installed answer says: Allows
// and RefusesNoteData refuse, and the refusal goes to the installed report (the document's error
// list) instead of the answer, so the user is never asked about it.

#include <functional>
#include <memory>
#include <string>

namespace plx {

class Hypertext;
class Node;

class DocumentTrust {
public:
    using Answer = std::function<bool(Hypertext const*)>;
    // A clipping carries the trust of the document it was copied from. What it carries as its
    // source, and whether a clipping from a source may set code in the document it is pasted
    // into; neither asks the user.
    struct ClippingAnswers {
        std::function<std::string(Hypertext const* document)> source;
        std::function<bool(std::string const& source, Hypertext const* target)> allows;
    };
    // Told of each refusal of note data, on the refusing thread; the current request says what.
    using NoteDataReport = std::function<void(Hypertext const* document)>;

    static bool Allows(Hypertext const* document);
    // An empty function goes back to refusing. Not synchronised: install before documents run.
    static void Install(Answer answer);

    // The source a clipping copied from the document carries; empty when none is installed.
    static std::string ClippingSource(Hypertext const* document);
    // Whether a clipping from the source may set values that hold code in the target: never
    // for an empty source (another program's clipping) or without installed answers.
    static bool AllowsClipping(std::string const& source, Hypertext const* target);
    // Empty functions go back to refusing. Not synchronised: install before documents run.
    static void InstallClippings(ClippingAnswers answers);
    // An empty function reports nothing. Any thread.
    static void InstallNoteDataReport(NoteDataReport report);

    // True, with the refusal reported, while this thread expands note data: for entry points
    // outside the program that the gate does not decide (fetches).
    static bool RefusesNoteData(Hypertext const* document);
    static bool ExpandingNoteData();

    // Marks this thread as expanding note data for its scope; scopes nest, and whatever runs
    // inside one, however deep, is marked.
    class StNoteData {
    public:
        StNoteData();
        ~StNoteData();
        StNoteData(StNoteData const&) = delete;
        StNoteData& operator=(StNoteData const&) = delete;
    };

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
