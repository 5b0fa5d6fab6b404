#pragma once

// The document's problems: agents without queries, texts of the action language that do not
// parse, missing export templates, failures of network work done for notes, calls that the
// document was not allowed to make outside the program, actions or commands, levels or entries
// an import or a paste left out, and windows or tabs that opening it left out.
//
// PlxError: one problem of a kind, tied to a note where there is one. Two errors are equal when
// kind and note are: the list holds at most one error of a kind per note, and a dismissed error
// stands for every later one of its kind and note.
//
// PlxErrorList: the current errors and those the user dismissed (remembered while the document is
// open, never saved). Thread safety: every member may be called from any thread; both sets are
// guarded by the list's lock, and the controller is told of changes without the lock held.
// The list holds its controller weakly and keeps it alive only while it tells it: a controller
// that goes while a worker reports an error is simply not told.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Mutex.h"

namespace plx {

class Node;

class PlxError {
public:
    enum class Kind {
        kTest = 1,
        kAgentWithoutQuery = 2,
        kURLRequestsUnknownNote = 3,
        kUnparseableAgentAction = 4,
        kUnparseableQuery = 5,
        kUnparseableOnAddAction = 6,
        kUnparseableDisplayExpression = 7,
        kAutoFetch = 8,
        kGeocode = 9,
        kGeocodeBadAddress = 10,
        kMissingTemplate = 11,
        kNotAllowed = 12,
        kExportFailure = 13,
        kImportRefused = 14,
        kNoteDataRefused = 15,
        kImportFlattened = 16,
        kImportCut = 17,
        kOpeningCut = 18,
        kPasteRefused = 19,
        kReadChanged = 20,
    };
    using FixedTest = std::function<bool()>;

    PlxError(Kind kind, std::string message, bool durable);

    static std::shared_ptr<PlxError> TestError();
    static std::shared_ptr<PlxError> AgentWithoutQuery();
    static std::shared_ptr<PlxError> URLRequestsUnknownNote(std::string const& text);
    static std::shared_ptr<PlxError> UnparseableAgentAction();
    static std::shared_ptr<PlxError> UnparseableQuery();
    static std::shared_ptr<PlxError> UnparseableOnAddAction();
    static std::shared_ptr<PlxError> UnparseableDisplayExpression();
    // The description of the failure fills the message.
    static std::shared_ptr<PlxError> AutoFetchError(std::string const& description);
    static std::shared_ptr<PlxError> GeocodeError(std::string const& description);
    static std::shared_ptr<PlxError> GeocodeBadAddress();
    static std::shared_ptr<PlxError> MissingTemplate();
    // A call outside the program that the document was not allowed to make (a refused command,
    // or a status with no client to post it); the argument says what.
    static std::shared_ptr<PlxError> NotAllowed(std::string const& what);
    // An export could not write a file (or would have written outside its folder); the argument
    // names the file and why.
    static std::shared_ptr<PlxError> ExportFailure(std::string const& what);
    // Text read out of a note asked to reach outside the program while an export expanded it
    // (a command, a fetch); the argument says what. Refused in every document.
    static std::shared_ptr<PlxError> NoteDataRefused(std::string const& what);
    // An import met values for attributes that hold actions or commands and did not set them;
    // the argument names those attributes.
    static std::shared_ptr<PlxError> ImportRefused(std::string const& names);
    // Pasted notes came from another program or from a document not allowed to run code, and
    // their values for attributes that hold actions or commands were not set; the argument names
    // those attributes.
    static std::shared_ptr<PlxError> PasteRefused(std::string const& names);
    // An import placed notes that lay deeper than the given depth at that depth.
    static std::shared_ptr<PlxError> ImportFlattened(std::string const& depth);
    // A folder import stopped after the given number of entries.
    static std::shared_ptr<PlxError> ImportCut(std::string const& entries);
    // Opening the document left out windows or tabs beyond what a document opens; the argument
    // says which.
    static std::shared_ptr<PlxError> OpeningCut(std::string const& what);
    // Reading the document's file skipped or changed what the argument says: the document
    // differs from its file, which only a save writes.
    static std::shared_ptr<PlxError> ReadChanged(std::string const& what);

    Kind GetKind() const { return kind_; }
    Node* GetNode() const { return node_; }
    void SetNode(Node* note) { node_ = note; }
    std::string const& Message() const { return message_; }
    std::optional<std::string> const& Argument() const { return argument_; }
    void SetArgument(std::string const& argument) { argument_ = argument; }
    bool Durable() const { return durable_; }
    void SetHasBeenFixed(FixedTest test) { hasBeenFixed_ = std::move(test); }
    bool HasBeenFixed() const { return hasBeenFixed_ && hasBeenFixed_(); }

    // The message with its placeholder replaced by the argument (substitution, never a format).
    std::string Text() const;
    // The note is a valid note that has been hidden.
    bool NoLongerValid() const;

    bool operator==(PlxError const& other) const {
        return kind_ == other.kind_ && node_ == other.node_;
    }

private:
    Kind kind_;
    Node* node_ = nullptr;
    std::string message_;
    std::optional<std::string> argument_;
    bool durable_ = false;
    FixedTest hasBeenFixed_;
};

// Told when the list changes: the interface's error popover stands behind it. Update may be
// called on any thread, and the observer may be released on the thread that told it last, so
// an implementation keeps nothing there that must die on a particular thread.
class ErrorListObserver {
public:
    virtual ~ErrorListObserver() = default;
    virtual void Update() = 0;
};

class PlxErrorList {
public:
    using ErrorRef = std::shared_ptr<PlxError>;

    PlxErrorList() = default;
    explicit PlxErrorList(std::weak_ptr<ErrorListObserver> controller)
        : controller_(std::move(controller)) {}
    PlxErrorList(PlxErrorList const&) = delete;
    PlxErrorList& operator=(PlxErrorList const&) = delete;

    // The controller told of changes (held weakly; empty for none).
    void SetController(std::weak_ptr<ErrorListObserver> controller);
    std::weak_ptr<ErrorListObserver> Controller() const;

    // Adds the error unless it was dismissed; an equal error already there is kept.
    void Add(ErrorRef const& error);
    // Forgets the current errors; dismissals are kept.
    void Reset();
    // Drops the errors whose note is gone or whose cause has been fixed.
    void Recheck();
    // The error at the row leaves the list and is remembered as dismissed.
    void Dismiss(int index);
    // The error leaves the list and is remembered as dismissed, wherever its row is now; one not
    // in the list is still remembered.
    void Dismiss(ErrorRef const& error);
    // The error at the row of the present order; null outside.
    ErrorRef Error(int index) const;
    // The row's message with its argument; empty outside.
    std::string Message(int index) const;
    Node* GetNode(int index) const;
    int Count() const;
    bool HasErrors() const { return Count() > 0; }
    void WillClose() {}

private:
    // Kept in the order they came, so a row stays put while the list is shown; few enough for
    // look-ups by walking.
    using Set = std::vector<ErrorRef>;
    static bool Holds(Set const& set, PlxError const& error);

    void TellController() const;

    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "PlxErrorList"};
    std::weak_ptr<ErrorListObserver> controller_ PLX_GUARDED_BY(mutex_);
    Set errors_ PLX_GUARDED_BY(mutex_);
    Set dismissed_ PLX_GUARDED_BY(mutex_);
};

}  // namespace plx
