/*
 * Builds the problems shown to the user and keeps the document's list of them. A factory pairs a
 * kind with a message holding one placeholder at most, and Text fills it in when the message is
 * read. Add filters an error against both the dismissed and the current set, Recheck later drops
 * those that are settled, and Dismiss moves one from the current set to the dismissed one. Changes
 * are made under the list's lock, while the controller and the fixed tests are called after it is
 * released, so they can call back into the list.
 */
#include "action/PlxError.h"

#include <algorithm>

#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {
constexpr char const* kPlaceholder = "%@";

// The new error has no note and no argument. Since equality looks at the note, a caller sets it
// before handing the error to Add.
std::shared_ptr<PlxError> Make(PlxError::Kind kind, char const* message, bool durable = false) {
    return std::make_shared<PlxError>(kind, message, durable);
}
}  // namespace

PlxError::PlxError(Kind kind, std::string message, bool durable)
    : kind_(kind), message_(std::move(message)), durable_(durable) {}

std::shared_ptr<PlxError> PlxError::TestError() { return Make(Kind::kTest, "test error"); }

std::shared_ptr<PlxError> PlxError::AgentWithoutQuery() {
    return Make(Kind::kAgentWithoutQuery,
                "This agent has no query, or its query can\u2019t be understood.");
}

std::shared_ptr<PlxError> PlxError::URLRequestsUnknownNote(std::string const& text) {
    auto error = Make(Kind::kURLRequestsUnknownNote,
                      "Another program asked to show %@, but that doesn\u2019t exist.", true);
    error->SetArgument(text);
    return error;
}

// The placeholder stays open here: until the caller sets an argument, Text shows the "%@" as it
// stands.
std::shared_ptr<PlxError> PlxError::UnparseableAgentAction() {
    return Make(Kind::kUnparseableAgentAction,
                "This agent\u2019s $AgentAction cannot be parsed: %@");
}

std::shared_ptr<PlxError> PlxError::UnparseableQuery() {
    return Make(Kind::kUnparseableQuery, "This note\u2019s $AgentQuery cannot be parsed: %@");
}

std::shared_ptr<PlxError> PlxError::UnparseableOnAddAction() {
    return Make(Kind::kUnparseableOnAddAction, "This note\u2019s $OnAdd cannot be parsed: %@");
}

std::shared_ptr<PlxError> PlxError::UnparseableDisplayExpression() {
    return Make(Kind::kUnparseableDisplayExpression,
                "This note\u2019s $DisplayExpression cannot be parsed: %@");
}

std::shared_ptr<PlxError> PlxError::AutoFetchError(std::string const& description) {
    auto error = Make(Kind::kAutoFetch, "AutoFetch couldn't retrieve a note: %@", true);
    error->SetArgument(description);
    return error;
}

std::shared_ptr<PlxError> PlxError::GeocodeError(std::string const& description) {
    auto error = Make(Kind::kGeocode, "Could not locate coordinates for address: %@", true);
    error->SetArgument(description);
    return error;
}

std::shared_ptr<PlxError> PlxError::GeocodeBadAddress() {
    return Make(Kind::kGeocodeBadAddress, "Couldn't find the address: %@", true);
}

std::shared_ptr<PlxError> PlxError::MissingTemplate() {
    return Make(Kind::kMissingTemplate, "Missing export template: %@");
}

std::shared_ptr<PlxError> PlxError::NotAllowed(std::string const& what) {
    auto error = Make(Kind::kNotAllowed, "Not allowed for this document: %@", true);
    error->SetArgument(what);
    return error;
}

std::shared_ptr<PlxError> PlxError::NoteDataRefused(std::string const& what) {
    auto error = Make(Kind::kNoteDataRefused,
                      "Not run: text read from a note may not reach outside the program: %@", true);
    error->SetArgument(what);
    return error;
}

// Without a note, two export failures are equal whatever their arguments: if "a.html" is listed,
// adding one for "b.html" changes nothing and the first text stays.
std::shared_ptr<PlxError> PlxError::ExportFailure(std::string const& what) {
    auto error = Make(Kind::kExportFailure, "Export failed: %@", true);
    error->SetArgument(what);
    return error;
}

std::shared_ptr<PlxError> PlxError::ImportRefused(std::string const& names) {
    auto error = Make(Kind::kImportRefused,
                      "The import did not set attributes that hold actions or commands: %@", true);
    error->SetArgument(names);
    return error;
}

std::shared_ptr<PlxError> PlxError::PasteRefused(std::string const& names) {
    auto error = Make(Kind::kPasteRefused,
                      "The pasted notes came from another program or from a document that is not "
                      "allowed to run commands: the paste did not set their attributes that hold "
                      "actions or commands: %@",
                      true);
    error->SetArgument(names);
    return error;
}

// The depth arrives as text and lands in mid-sentence: "12" gives "more than 12 deep".
std::shared_ptr<PlxError> PlxError::ImportFlattened(std::string const& depth) {
    auto error = Make(Kind::kImportFlattened,
                      "The import nested notes more than %@ deep: the deeper ones were placed at "
                      "that depth.",
                      true);
    error->SetArgument(depth);
    return error;
}

std::shared_ptr<PlxError> PlxError::ImportCut(std::string const& entries) {
    auto error =
        Make(Kind::kImportCut,
             "The folder import stopped after %@ entries; the rest were not imported.", true);
    error->SetArgument(entries);
    return error;
}

std::shared_ptr<PlxError> PlxError::OpeningCut(std::string const& what) {
    // The message supplies the closing full stop, so the argument comes without one.
    auto error = Make(Kind::kOpeningCut,
                      "Not all of the document's windows and tabs were opened: %@.", true);
    error->SetArgument(what);
    return error;
}

std::shared_ptr<PlxError> PlxError::ReadChanged(std::string const& what) {
    // Another sentence follows the placeholder directly, so the argument has to bring its own
    // closing punctuation.
    auto error = Make(Kind::kReadChanged,
                      "Reading the file changed what it holds: %@ Saving the document writes "
                      "these changes into the file; nothing is written until then.",
                      true);
    error->SetArgument(what);
    return error;
}

std::string PlxError::Text() const {
    // No argument differs from an empty one: an empty argument removes the placeholder, a missing
    // one leaves it.
    if (!argument_) return message_;
    std::string text = message_;
    std::size_t const at = text.find(kPlaceholder);
    // Two is the length of "%@". Only the first placeholder is replaced and the result is not
    // searched again, so an argument "50%@x" in "Export failed: %@" gives "Export failed: 50%@x".
    if (at != std::string::npos) text.replace(at, 2, *argument_);
    return text;
}

bool PlxError::NoLongerValid() const {
    // An error tied to no note can't lapse this way; only its fixed test can remove it in Recheck.
    if (!node_) return false;
    // Validity is asked first, so IsHidden is not called on a note that fails it.
    return NodeFacade(node_).Valid() && node_->IsHidden();
}

// --- The list ---

bool PlxErrorList::Holds(Set const& set, PlxError const& error) {
    // Compares the errors themselves, by kind and note, not the pointers; message and argument
    // play no part.
    return std::any_of(set.begin(), set.end(), [&](ErrorRef const& e) { return *e == error; });
}

void PlxErrorList::SetController(std::weak_ptr<ErrorListObserver> controller) {
    platform::MutexLock hold(mutex_);
    controller_ = std::move(controller);
}

std::weak_ptr<ErrorListObserver> PlxErrorList::Controller() const {
    platform::MutexLock hold(mutex_);
    return controller_;
}

void PlxErrorList::TellController() const {
    // Held while it is told, so it cannot go in the middle of the call.
    std::shared_ptr<ErrorListObserver> controller;
    {
        // The lock covers only the promotion of the weak pointer. Update runs after it is
        // released, so an observer can read Count or Message from inside the call.
        platform::MutexLock hold(mutex_);
        controller = controller_.lock();
    }
    if (controller) controller->Update();
}

void PlxErrorList::Add(ErrorRef const& error) {
    if (!error) return;
    {
        platform::MutexLock hold(mutex_);
        // Both look-ups and the insertion share one lock, so two threads reporting equal errors
        // can't both add theirs. A rejected error returns here and the controller isn't told.
        if (Holds(dismissed_, *error) || Holds(errors_, *error)) return;
        errors_.push_back(error);
    }
    TellController();
}

void PlxErrorList::Reset() {
    {
        platform::MutexLock hold(mutex_);
        // An empty list has nothing to change, so the controller is left alone.
        if (errors_.empty()) return;
        errors_.clear();
    }
    TellController();
}

void PlxErrorList::Recheck() {
    Set copy;
    {
        platform::MutexLock hold(mutex_);
        // Copying the references keeps each error alive during the tests below, even if another
        // thread dismisses it meanwhile.
        copy = errors_;
    }
    // The fixed tests read notes: asked without the list's lock, so that adding from the main
    // thread never waits on a reader of the model.
    Set finished;
    // A lapsed note settles the matter first, and the fixed test is then not run.
    for (ErrorRef const& error : copy)
        if (error->NoLongerValid() || error->HasBeenFixed()) finished.push_back(error);
    if (finished.empty()) return;
    {
        platform::MutexLock hold(mutex_);
        // Matches by pointer, unlike Holds: an equal error that replaced a tested one in the
        // meantime is a different object and stays, since it was not itself tested.
        std::erase_if(errors_, [&](ErrorRef const& e) {
            return std::find(finished.begin(), finished.end(), e) != finished.end();
        });
    }
    TellController();
}

void PlxErrorList::Dismiss(int index) {
    platform::MutexLock hold(mutex_);
    if (index < 0 || index >= static_cast<int>(errors_.size())) return;
    // A copy, not a reference into the vector: the erase would shift or destroy the element it
    // named. Later rows move up, so after dismissing row 1 of three, the old row 2 is row 1.
    ErrorRef const error = errors_[static_cast<std::size_t>(index)];
    errors_.erase(errors_.begin() + index);
    if (!Holds(dismissed_, *error)) dismissed_.push_back(error);
}

void PlxErrorList::Dismiss(ErrorRef const& error) {
    if (!error) return;
    platform::MutexLock hold(mutex_);
    // Matches by kind and note, so a different object for the same problem is removed too. This
    // doesn't depend on a row, which may have shifted since the caller read it.
    std::erase_if(errors_, [&](ErrorRef const& e) { return *e == *error; });
    if (!Holds(dismissed_, *error)) dismissed_.push_back(error);
}

PlxErrorList::ErrorRef PlxErrorList::Error(int index) const {
    // Bounds and element are read under one lock, and the returned reference keeps the error alive
    // after it leaves the list.
    platform::MutexLock hold(mutex_);
    if (index < 0 || index >= static_cast<int>(errors_.size())) return nullptr;
    return errors_[static_cast<std::size_t>(index)];
}

std::string PlxErrorList::Message(int index) const {
    // Error takes the lock itself, so none is held here. Working from the one reference avoids a
    // second look-up, by which time the row might hold another error.
    ErrorRef const error = Error(index);
    return error ? error->Text() : std::string();
}

Node* PlxErrorList::GetNode(int index) const {
    ErrorRef const error = Error(index);
    return error ? error->GetNode() : nullptr;
}

int PlxErrorList::Count() const {
    platform::MutexLock hold(mutex_);
    return static_cast<int>(errors_.size());
}

}  // namespace plx
