/*
 * Decides whether a document's calls may run, by the user's kept answer for its file. Document
 * hooks tell the gate which file each open document has, and Allows looks up that file's answer,
 * putting the question when there is none. An answer is kept in memory and written to an XML
 * store; a yes then reaches the open documents of that file through the allowed sink. All of this
 * lives in one State under one mutex, which is released before the question or a sink is called.
 * Paths are made canonical before they serve as keys.
 */
#include "action/TrustGate.h"

#include <sys/stat.h>
#include <unicode/utf8.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "document/FileText.h"
#include "document/PlxDocument.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "model/Change.h"
#include "model/Changeable.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "platform/core/Ascii.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Mutex.h"

namespace plx {

namespace {

// Both decision texts stand in the store file: an entry with any other text is skipped on reading,
// so changing them would lose the answers already kept.
constexpr char const* kAllowText = "allow";
// The sources clippings carry.
constexpr char const* kMadeHere = "here:";
// Followed by the canonical path, as in "file:/docs/a.plx".
constexpr char const* kFileSource = "file:";
constexpr char const* kRefuseText = "refuse";

using Answers = std::map<std::string, TrustGate::Decision>;

// File names are bytes: control characters and bytes that are not UTF-8 cannot stand in an XML
// file as they are. A name holding any is kept escaped (each such byte, and "%", as "%" and two
// hexadecimal digits) and marked so; every other name is kept as it is, as it always was, so
// names kept before read back unchanged.
constexpr char const* kEscapedMark = "escaped";

// Whether the byte at `at` starts a character an XML file keeps as it is; `length` gets its size.
bool KeptAsItIs(std::string_view text, int32_t at, int32_t& length) {
    auto const* bytes = reinterpret_cast<uint8_t const*>(text.data());
    uint8_t const first = bytes[at];
    length = 1;
    // Tab and line feed lie below 0x20, so they are escaped too.
    if (first < 0x80) return first >= 0x20 && first != 0x7F;
    int32_t end = at;
    UChar32 c;
    // Moves `end` past the character, or past the bytes of a malformed one, and then makes c
    // negative. The length is thus at least 1, which keeps the callers' loops moving.
    U8_NEXT(bytes, end, static_cast<int32_t>(text.size()), c);
    length = end - at;
    return c >= 0 && c != 0xFFFE && c != 0xFFFF;
}

bool NeedsEscaping(std::string_view name) {
    // A "%" alone does not count: "50%" is kept plain and unmarked, and is not decoded on reading.
    for (int32_t at = 0, length = 0; at < static_cast<int32_t>(name.size()); at += length)
        if (!KeptAsItIs(name, at, length)) return true;
    return false;
}

std::string Escaped(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int32_t at = 0, length = 0; at < static_cast<int32_t>(name.size()); at += length) {
        // In a name that is escaped, "%" must be too, or reading could not tell it from an escape.
        // "50%" followed by a line feed becomes "50%25%0A".
        if (KeptAsItIs(name, at, length) && name[at] != '%') {
            out.append(name.substr(at, length));
            continue;
        }
        for (int32_t i = at; i < at + length; ++i) {
            auto const byte = static_cast<unsigned char>(name[i]);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hexadecimal digits after it stays as it is.
        int const high = text[i] == '%' && i + 2 < text.size() ? ascii::HexValue(text[i + 1]) : -1;
        int const low = high >= 0 ? ascii::HexValue(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        // Steps over the digits, so a decoded "%" is not read as the start of another escape:
        // "%2541" gives "%41".
        i += 2;
    }
    return out;
}

Answers ReadAnswers(std::string const& path) {
    Answers answers;
    auto text = file_text::Read(path);
    // A store that is absent, empty or does not parse counts as holding no answers.
    if (!text || text->empty()) return answers;
    XMLReader reader;
    if (!reader.Parse(*text) || !reader.GetRoot()) return answers;
    reader.GetRoot()->ApplyToEach("document", [&](XMLItem const* item) {
        std::string const& decision = item->Get("decision");
        std::string const file =
            item->Get(kEscapedMark) == "1" ? Unescaped(item->Text()) : item->Text();
        // An entry with neither decision is left out, so its file counts as unanswered. Of two
        // entries for one file the later wins.
        if (decision == kAllowText)
            answers[file] = TrustGate::Decision::kAllow;
        else if (decision == kRefuseText)
            answers[file] = TrustGate::Decision::kRefuse;
    });
    return answers;
}

bool WriteAnswers(std::string const& path, Answers const& answers, std::string* error) {
    XMLWriter writer;
    writer.XMLHeader();
    writer.Open("trust");
    writer.EndTag(false);
    for (auto const& [file, decision] : answers) {
        writer.Open("document");
        writer.Put("decision", decision == TrustGate::Decision::kAllow ? kAllowText : kRefuseText);
        bool const escaped = NeedsEscaping(file);
        // The mark is an attribute, so it has to be put before the tag ends; ReadAnswers decodes
        // the name only when it finds it.
        if (escaped) writer.Put(kEscapedMark, "1");
        writer.EndTag(true);
        writer.Put(XMLWriter::ToXML(escaped ? Escaped(file) : file));
        writer.Close("document");
    }
    writer.Close("trust");
    // The whole map is written each time, to a file that its owner alone may read and write.
    return file_text::WriteAtomically(path, writer.Result(), S_IRUSR | S_IWUSR, error);
}

// What the document's views showed was made while its calls were refused: each lays out again.
void LayOutAgain(Hypertext const* document) {
    std::shared_ptr<Change> const changes = document ? document->Changes() : nullptr;
    // A null document has no changes, and one that is closing is left alone.
    if (!changes || changes->IsClosing()) return;
    ModelHold hold(document->Lock());
    ChangeableList const views = changes->Views();
    for (Changeable* view : views.Views()) {
        if (!view || view->IgnoringChanges()) continue;
        view->RefreshText();
        view->RefreshLayout();
    }
}

}  // namespace

// Held by shared pointer so that tasks on the main queue can keep it alive on their own, without
// the gate. The mutex guards every member but the constant path, and the methods expect the caller
// to hold it.
struct TrustGate::State {
    explicit State(std::string path) : storePath(std::move(path)) {}

    // The kept answers, read on first use. Holds the mutex.
    Answers& Loaded() PLX_REQUIRES(mutex) {
        // The flag tells a store not yet read from one that held nothing. The file is read once,
        // so later edits to it from outside are not seen.
        if (!loaded) {
            answers = ReadAnswers(storePath);
            loaded = true;
        }
        return answers;
    }
    std::optional<Decision> Find(std::string const& path) PLX_REQUIRES(mutex) {
        Answers& all = Loaded();
        auto found = all.find(path);
        // No answer differs from a refusal: it is what lets Allows put the question.
        if (found == all.end()) return std::nullopt;
        return found->second;
    }
    // Holds the mutex; a failed write keeps the answer for this session and says why.
    bool Keep(std::string const& path, std::optional<Decision> decision, std::string* error)
        PLX_REQUIRES(mutex) {
        Answers& all = Loaded();
        // Without a decision the entry is removed, and the file counts as unanswered again.
        if (decision)
            all[path] = *decision;
        else
            all.erase(path);
        std::string reason;
        bool const written = WriteAnswers(storePath, all, &reason);
        if (!written) {
            platform::Log::Write(platform::Log::Level::Error,
                                 "Trust gate: could not keep the answer: " + reason);
            if (error) *error = reason;
        }
        return written;
    }
    bool IsOpen(std::string const& path) const PLX_REQUIRES(mutex) {
        // The map is keyed by document, and several documents may have the same file, so the paths
        // are searched one by one.
        for (auto const& [document, file] : documents)
            if (file == path) return true;
        return false;
    }

    std::string const storePath;
    platform::Mutex mutex{platform::LockRank::kLeaf, "TrustGate"};
    bool loaded PLX_GUARDED_BY(mutex) = false;
    Answers answers PLX_GUARDED_BY(mutex);
    // The open documents and their files ("" for a new document not saved yet).
    std::map<Hypertext const*, std::string> documents PLX_GUARDED_BY(mutex);
    // The files whose question is open.
    std::set<std::string> asking PLX_GUARDED_BY(mutex);
    // The callbacks are held by shared pointer so that a caller can copy the pointer under the
    // mutex and call without it. One replaced during its call lives until that call returns.
    std::shared_ptr<Question const> question PLX_GUARDED_BY(mutex);
    std::shared_ptr<RefusalSink const> sink PLX_GUARDED_BY(mutex);
    std::shared_ptr<AllowedSink const> allowedSink PLX_GUARDED_BY(mutex);
};

TrustGate::TrustGate(std::string storePath)
    : state_(std::make_shared<State>(std::move(storePath))) {}

TrustGate::~TrustGate() = default;

TrustGate& TrustGate::Shared() {
    // Never destroyed: questions posted to the main queue may still run at exit.
    static TrustGate* gate =
        new TrustGate(platform::Folders::Configuration() + "/" + std::string(kFileName));
    return *gate;
}

// Both halves are needed: without the document hooks the gate would know no documents and refuse
// them all.
void TrustGate::InstallShared() {
    AnswerFor(Shared());
    HearDocuments(Shared());
}

// The installed functions hold the gate by reference, so it must outlive them; the shared gate is
// never destroyed.
void TrustGate::AnswerFor(TrustGate& gate) {
    DocumentTrust::Install([&gate](Hypertext const* document) { return gate.Allows(document); });
    DocumentTrust::ClippingAnswers clippings;
    clippings.source = [&gate](Hypertext const* document) { return gate.ClippingSource(document); };
    clippings.allows = [&gate](std::string const& source, Hypertext const* target) {
        return gate.AllowsClipping(source, target);
    };
    DocumentTrust::InstallClippings(std::move(clippings));
}

void TrustGate::HearDocuments(TrustGate& gate) {
    PlxDocument::TrustHooks hooks;
    hooks.created = [&gate](Hypertext const* document) { gate.DocumentCreated(document); };
    hooks.opened = [&gate](Hypertext const* document, std::string const& path) {
        gate.DocumentOpened(document, path);
    };
    hooks.saved = [&gate](Hypertext const* document, std::string const& oldPath,
                          std::string const& newPath) {
        gate.DocumentSaved(document, oldPath, newPath);
    };
    hooks.closed = [&gate](Hypertext const* document) { gate.DocumentClosed(document); };
    PlxDocument::SetTrustHooks(std::move(hooks));
    // After a yes, the views of the file's open documents are laid out again.
    gate.SetAllowedSink(&LayOutAgain);
}

std::string const& TrustGate::StorePath() const { return state_->storePath; }

std::string TrustGate::CanonicalPath(std::string const& path) {
    if (path.empty()) return path;
    std::error_code error;
    // Resolves links and dots in the part of the path that exists, so different spellings of one
    // file share an answer, and a file not yet written still gets a key. If that fails, the
    // absolute path is tidied by its text alone.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    if (error) canonical = std::filesystem::absolute(path, error).lexically_normal();
    return canonical.string();
}

// Works in up to three steps: settle what it can under the mutex, put the question without it,
// then look up the answer. A call that cannot be settled now is refused, not held up.
bool TrustGate::Allows(Hypertext const* document) {
    std::string path;
    std::string refusal;
    {
        platform::MutexLock hold(state_->mutex);
        auto known = state_->documents.find(document);
        if (!document) {
            refusal = "no document";
        } else if (known == state_->documents.end()) {
            refusal = "a document the gate was not told of";
        } else if (known->second.empty()) {
            return true;  // made here, not saved yet
        } else {
            path = known->second;
            std::optional<Decision> const kept = state_->Find(path);
            if (kept == Decision::kAllow) return true;
            // The order decides the reason given. The last branch marks the file as asked about,
            // so another call for it is refused while the question is open instead of asking
            // twice; PutQuestion takes the mark away.
            if (kept)
                refusal = "refused by the user";
            else if (state_->asking.count(path))
                refusal = "waiting for the user's answer";
            else if (!state_->question)
                refusal = "no one to ask";
            else
                state_->asking.insert(path);  // the question is put below, without the lock
        }
    }
    // The mutex is free by now, as it must be: Refuse takes it again.
    if (!refusal.empty()) {
        Refuse(document, refusal, path);
        return false;
    }
    if (!MayAsk()) {
        // The task captures the state, not this gate. The present call is refused even if the user
        // later says yes; a later call finds the kept answer.
        std::shared_ptr<State> state = state_;
        platform::DispatchQueue::Main()->Async([state, path] { PutQuestion(state, path); });
        Refuse(document, "waiting for the user's answer", path);
        return false;
    }
    PutQuestion(state_, path);
    std::optional<Decision> answer;
    {
        platform::MutexLock hold(state_->mutex);
        // Read back from the state because PutQuestion returns nothing and may have ended without
        // asking. No answer here therefore means there was no one to ask.
        answer = state_->Find(path);
    }
    if (answer == Decision::kAllow) return true;
    Refuse(document, answer ? "refused by the user" : "no one to ask", path);
    return false;
}

std::string TrustGate::ClippingSource(Hypertext const* document) const {
    platform::MutexLock hold(state_->mutex);
    auto known = state_->documents.find(document);
    // An unknown document gives an empty source, which AllowsClipping refuses.
    if (!document || known == state_->documents.end()) return std::string();
    return known->second.empty() ? std::string(kMadeHere) : kFileSource + known->second;
}

// Never puts a question: a source file without a kept yes is refused, unless the target is a
// document of that same file.
bool TrustGate::AllowsClipping(std::string const& source, Hypertext const* target) const {
    if (source == kMadeHere) return true;
    if (!source.starts_with(kFileSource)) return false;
    // Strips the five characters of the prefix: "file:/docs/a.plx" leaves "/docs/a.plx".
    std::string const path = source.substr(std::string_view(kFileSource).size());
    // An unsaved target has the path "", so an empty source path would otherwise match it below.
    if (path.empty()) return false;
    platform::MutexLock hold(state_->mutex);
    if (state_->Find(path) == Decision::kAllow) return true;
    // Back into its own document: its code runs there by that document's own answer.
    auto known = state_->documents.find(target);
    return target && known != state_->documents.end() && known->second == path;
}

void TrustGate::PutQuestion(std::shared_ptr<State> const& state, std::string const& path) {
    platform::AssertMainThread();
    std::shared_ptr<Question const> question;
    {
        platform::MutexLock hold(state->mutex);
        // Answered meanwhile, or no longer open: nothing to ask.
        if (state->Find(path) || !state->IsOpen(path) || !state->question) {
            // The mark goes here too, or the file would count as waiting for an answer from then
            // on and never be asked about again.
            state->asking.erase(path);
            return;
        }
        question = state->question;
    }
    // Called without the mutex, since the user may take long and other calls to the gate must go
    // on meanwhile.
    Decision const decision = (*question)(path);
    {
        platform::MutexLock hold(state->mutex);
        // Done under the same lock as keeping the answer, so no other thread finds the file
        // neither asked about nor answered and asks again. A failed write is only logged.
        state->asking.erase(path);
        state->Keep(path, decision, nullptr);
    }
    if (decision != Decision::kAllow) return;
    // From the event loop, not from inside whatever asked: that may be a layout of these views.
    platform::DispatchQueue::Main()->Async([state, path] { TellAllowed(state, path); });
}

void TrustGate::TellAllowed(std::shared_ptr<State> const& state, std::string const& path) {
    platform::AssertMainThread();
    // Documents close on the main thread only: those listed stay open while the sink hears.
    std::vector<Hypertext const*> documents;
    std::shared_ptr<AllowedSink const> sink;
    {
        // Sink and documents are copied under the mutex and used after it is released, so a sink
        // may call back into the gate.
        platform::MutexLock hold(state->mutex);
        sink = state->allowedSink;
        for (auto const& [document, file] : state->documents)
            if (file == path) documents.push_back(document);
    }
    if (!sink || !*sink) return;
    for (Hypertext const* document : documents) (*sink)(document);
}

void TrustGate::Refuse(Hypertext const* document, std::string const& reason,
                       std::string const& path) {
    // The reason goes to the log alone; the sink gets the same fixed message whatever the cause.
    platform::Log::Write(platform::Log::Level::Warning,
                         "Trust gate: refused (" + reason + "): " + path);
    std::shared_ptr<RefusalSink const> sink;
    {
        platform::MutexLock hold(state_->mutex);
        sink = state_->sink;
    }
    if (sink && *sink) (*sink)(document, kRefusalMessage);
}

void TrustGate::DocumentCreated(Hypertext const* document) {
    if (!document) return;
    platform::MutexLock hold(state_->mutex);
    // The empty path is what makes Allows say yes without a question.
    state_->documents[document] = "";
}

void TrustGate::DocumentOpened(Hypertext const* document, std::string const& path) {
    if (!document) return;
    std::string canonical = CanonicalPath(path);
    platform::MutexLock hold(state_->mutex);
    // Without a file it cannot be told from a new document: the gate forgets it instead.
    if (canonical.empty())
        state_->documents.erase(document);
    else
        state_->documents[document] = canonical;
}

void TrustGate::DocumentClosed(Hypertext const* document) {
    platform::MutexLock hold(state_->mutex);
    // The key is a bare pointer: a stale entry could pass its file on to a new document at the
    // same address. The answer kept for the file remains.
    state_->documents.erase(document);
}

void TrustGate::DocumentSaved(Hypertext const* document, std::string const& oldPath,
                              std::string const& newPath) {
    std::string const to = CanonicalPath(newPath);
    // Without a usable new path, both the document's entry and the answers stay as they were.
    if (to.empty()) return;
    std::string const from = CanonicalPath(oldPath);
    platform::MutexLock hold(state_->mutex);
    // The old path in the entry is still needed to find the document's answer, so the entry is
    // updated last. If a document refused under /a is saved over an allowed /b, /b becomes
    // refused; if /a had no answer, the one for /b is removed. A plain save to the same file finds
    // the answers equal and writes nothing.
    auto known = state_->documents.find(document);
    // The answer belongs to the document: one made here passes, any other has its file's.
    std::optional<Decision> own;
    if (known == state_->documents.end())
        own = state_->Find(from);
    else if (known->second.empty())
        own = Decision::kAllow;
    else
        own = state_->Find(known->second);
    // The file saved over may have had another answer: the document's own replaces it.
    if (state_->Find(to) != own) state_->Keep(to, own, nullptr);
    if (document) state_->documents[document] = to;
}

void TrustGate::SetQuestion(Question question) {
    platform::MutexLock hold(state_->mutex);
    // An empty function is stored as null, so a null test is enough to learn whether there is
    // someone to ask.
    state_->question = question ? std::make_shared<Question const>(std::move(question)) : nullptr;
}

void TrustGate::SetAllowedSink(AllowedSink sink) {
    platform::MutexLock hold(state_->mutex);
    // An empty sink is stored as null, and TellAllowed then does nothing.
    state_->allowedSink = sink ? std::make_shared<AllowedSink const>(std::move(sink)) : nullptr;
}

void TrustGate::SetRefusalSink(RefusalSink sink) {
    platform::MutexLock hold(state_->mutex);
    // Without a sink, refusals are still logged.
    state_->sink = sink ? std::make_shared<RefusalSink const>(std::move(sink)) : nullptr;
}

std::optional<TrustGate::Decision> TrustGate::StoredDecision(std::string const& path) const {
    platform::MutexLock hold(state_->mutex);
    // Looks up without asking; no value means the file has no answer.
    return state_->Find(CanonicalPath(path));
}

bool TrustGate::SetDecision(std::string const& path, Decision decision, std::string* error) {
    std::string const canonical = CanonicalPath(path);
    platform::MutexLock hold(state_->mutex);
    // False means the write failed, though the answer still holds for this session. Open documents
    // are not told, as they are after a question.
    return state_->Keep(canonical, decision, error);
}

bool TrustGate::ForgetDecision(std::string const& path, std::string* error) {
    std::string const canonical = CanonicalPath(path);
    platform::MutexLock hold(state_->mutex);
    // With nothing to forget, the store is not rewritten and the call succeeds.
    if (!state_->Find(canonical)) return true;
    return state_->Keep(canonical, std::nullopt, error);
}

}  // namespace plx
