#pragma once

// The one gate that everything a document does outside the program passes (shell commands from
// expressions, exports and automatic fetches; status posting). Running the action language is
// the program's job; reaching outside is allowed only for documents the user trusts.
//
// Who passes:
//   - a document created on this machine and not yet saved;
//   - a document whose file the user has allowed. Answers are kept in the user's settings, keyed
//     by the file's canonical path ("Plenthorn Trusted Documents" in the configuration folder,
//     replaced atomically on every change, readable by its owner only), never in the document.
//     A path is kept byte for byte: one holding bytes an XML file cannot carry (control
//     characters, bytes that are not UTF-8) is kept escaped, so its answer stays with it.
//     The answer belongs to the document, not the path: saving records the document's own
//     answer for its new file, in place of whatever was kept for the file saved over. A new
//     document stays trusted once saved, a Save As copy of an allowed document is allowed, of a
//     refused one refused, and of one never asked about asked about again.
// Any other document is asked about once, through the installed question: on the main thread
// the question is put at once; from any other thread it is posted to the main queue without
// waiting, and the call is refused. Laying out and painting never ask (platform/core/
// Questions.h): while the interface does either it holds StWithoutQuestions, and the main
// thread is then treated as any other thread: the call gets the empty result and the question
// comes later from the event loop. While a document's question is open, calls for it are
// refused and no second question is put. Without a question installed the answer is no, and it
// is not kept: the user is asked once there is someone to ask. After an Allow, the allowed sink
// hears of each open document of that file (posted to the main queue): what its views showed
// was made while its calls were refused. HearDocuments makes every view of such a document lay
// out again.
//
// Documents are made known to the gate by the document objects that open and make them
// (DocumentOpened, DocumentCreated; see HearDocuments) and forgotten when closed; a document the
// gate does not know is refused.
//
// A refusal is logged and handed to the refusal sink (the document's error list), with the
// document and a message.
//
// Copied notes carry their document's trust (ClippingSource, AllowsClipping): a clipping of a
// document made here passes, and so does one of a file the user has allowed, or one pasted back
// into its own document; any other, and another program's, sets no code where it is pasted.
// These never ask and report nothing: the paste says what it left out.
//
// Thread safety: every member may be called from any thread. The question is called on the main
// thread, and the sink on the refusing thread, both without the gate's lock held.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Questions.h"

namespace plx {

class Hypertext;

class TrustGate {
public:
    enum class Decision { kAllow, kRefuse };
    // Asked on the main thread about a document's file (its canonical path).
    using Question = std::function<Decision(std::string const& path)>;
    // Told of each refusal, on the refusing thread.
    using RefusalSink = std::function<void(Hypertext const* document, std::string const& message)>;
    // Told on the main thread, from the event loop, of each open document the user has just
    // allowed.
    using AllowedSink = std::function<void(Hypertext const* document)>;

    static constexpr char const* kFileName = "Plenthorn Trusted Documents";
    static constexpr char const* kRefusalMessage =
        "Not run: this document is not allowed to run commands or reach outside the program";

    // A gate whose answers live in the file at storePath.
    explicit TrustGate(std::string storePath);
    ~TrustGate();
    TrustGate(TrustGate const&) = delete;
    TrustGate& operator=(TrustGate const&) = delete;

    // The user's gate, its answers in the configuration folder.
    static TrustGate& Shared();
    // Makes the user's gate the one DocumentTrust asks, and the one document objects tell.
    static void InstallShared();
    // Makes the gate the one DocumentTrust asks about documents and clippings (it must outlive
    // every document object).
    static void AnswerFor(TrustGate& gate);
    // Document objects tell this gate of the documents they make, open, save and close (it must
    // outlive every document object); the views of a document allowed lay out again.
    static void HearDocuments(TrustGate& gate);

    // Whether the document may reach outside now (see above); null is refused.
    bool Allows(Hypertext const* document);

    // What a clipping copied from the document carries: "here:" for a document made here and
    // not saved yet, "file:" and its file's canonical path otherwise; empty for a document the
    // gate was not told of.
    std::string ClippingSource(Hypertext const* document) const;
    // Whether a clipping from the source may set code in the target (see above).
    bool AllowsClipping(std::string const& source, Hypertext const* target) const;

    // For its lifetime the calling thread puts no question: a document not yet allowed is
    // refused and its question posted to the main queue. Per thread; scopes nest.
    using StWithoutQuestions = platform::StNoQuestions;
    // Whether the calling thread may put a question now.
    static bool MayAsk() { return platform::MayAskUser(); }

    // --- What the document object tells the gate. ---
    // A new document, made here.
    void DocumentCreated(Hypertext const* document);
    // A document read from a file.
    void DocumentOpened(Hypertext const* document, std::string const& path);
    void DocumentClosed(Hypertext const* document);
    // After a successful save to newPath (Save As: from oldPath). The document's own answer
    // (allowed for one made here) becomes newPath's, none forgetting what newPath had; from now
    // on the document is the file at newPath. For a document the gate was not told of, oldPath
    // stands for its file.
    void DocumentSaved(Hypertext const* document, std::string const& oldPath,
                       std::string const& newPath);

    // --- Hooks. ---
    void SetQuestion(Question question);
    void SetRefusalSink(RefusalSink sink);
    void SetAllowedSink(AllowedSink sink);

    // --- The kept answers, by file. ---
    std::optional<Decision> StoredDecision(std::string const& path) const;
    // Keeps an answer for the file; false with a message when the settings could not be written.
    bool SetDecision(std::string const& path, Decision decision, std::string* error = nullptr);
    // Forgets the answer for the file (the user will be asked again).
    bool ForgetDecision(std::string const& path, std::string* error = nullptr);

    // The path answers are kept under: the canonical path, or the absolute, normalised path of a
    // file that does not exist.
    static std::string CanonicalPath(std::string const& path);

    std::string const& StorePath() const;

private:
    struct State;

    void Refuse(Hypertext const* document, std::string const& reason, std::string const& path);
    static void PutQuestion(std::shared_ptr<State> const& state, std::string const& path);
    // The allowed sink hears of every open document of the file.
    static void TellAllowed(std::shared_ptr<State> const& state, std::string const& path);

    std::shared_ptr<State> state_;
};

}  // namespace plx
