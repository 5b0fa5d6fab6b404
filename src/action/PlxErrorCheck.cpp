/*
 * Walks the notes of a document and posts an error for each one that fails a check: an agent
 * without a query, an expression that cannot be used, an export template that cannot be found. Run
 * calls Prepare once and then Check for each note. An override of Check has to set node_ first,
 * since NeedsChecking, Text and CreateError read the current note from there. CreateError builds
 * the error, and PostError or PostErrorWithString hands it to the document's HypertextError.
 */
#include "action/PlxErrorCheck.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/HypertextError.h"
#include "action/MatchList.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"

namespace plx {

namespace {

constexpr char const* kTemplate = "HTMLExportTemplate";

bool ParsesAsExpression(std::string const& text) {
    return Action::ParseExpression(text, false) != nullptr;
}

bool WillBeExported(Node const* note) { return !note->GetBoolean("HTMLDontExport"); }

// Both an empty text and the exact word "none" mean that no template is wanted, so neither is
// treated as a path.
bool NoTemplate(std::string const& text) { return text.empty() || text == "none"; }

Node* TemplateNote(Hypertext* document, std::string const& path) {
    MatchList list;
    return HTPath::Get(document->Root(), path, list);
}

}  // namespace

void PlxErrorCheck::Run() {
    if (!hypertext_) return;
    hypertext_->Lock().AssertHeld("PlxErrorCheck::Run");
    Prepare();
    HypertextFacade(hypertext_).Apply([this](Node* note) { Check(note); });
}

void PlxErrorCheck::Check(Node* note) { node_ = note; }

void PlxErrorCheck::PostError() const { HypertextError(hypertext_).Add(CreateError()); }

void PlxErrorCheck::PostErrorWithString(std::string const& text) const {
    std::shared_ptr<PlxError> error = CreateError();
    // The base CreateError returns null, so a check that does not override it posts nothing here.
    if (!error) return;
    error->SetArgument(text);
    HypertextError(hypertext_).Add(error);
}

// --- Agents without queries ---

bool PlxErrorCheckAgentsWithoutQueries::NeedsChecking() const {
    return node_->IsAgent() && node_->GetString("AgentQuery").empty() &&
           !node_->GetBoolean("IsPrototype");
}

void PlxErrorCheckAgentsWithoutQueries::Check(Node* note) {
    node_ = note;
    if (NeedsChecking()) PostError();
}

std::shared_ptr<PlxError> PlxErrorCheckAgentsWithoutQueries::CreateError() const {
    std::shared_ptr<PlxError> error = PlxError::AgentWithoutQuery();
    // The test below outlives this call, and node_ moves on with the next note, so the test
    // captures a copy of the pointer and not the check itself.
    Node* note = node_;
    error->SetNode(note);
    error->SetHasBeenFixed([note] { return !note->GetString("AgentQuery").empty(); });
    return error;
}

// --- Texts that do not parse ---

std::string PlxErrorCheckUnparseable::Text() const { return node_->GetString(attribute_); }

void PlxErrorCheckUnparseable::Check(Node* note) {
    node_ = note;
    if (!NeedsChecking()) return;
    std::string const text = Text();
    std::unique_ptr<AAValue> tree = Action::ParseExpression(text, false);
    // A null tree means the text did not parse; a tree that fails IsValid did parse but does not
    // suit this note. Only the second kind can supply a message, so a null tree falls through to
    // the text itself.
    if (tree && tree->IsValid(note)) return;
    if (ArgumentFromTree() && tree && !tree->Error().empty())
        PostErrorWithString(tree->Error());
    else
        PostErrorWithString(text);
}

std::shared_ptr<PlxError> PlxErrorCheckUnparseable::CreateError() const {
    std::shared_ptr<PlxError> error = MakeError();
    Node* note = node_;
    error->SetNode(note);
    // The attribute's name is copied into the test, which therefore needs nothing from the check
    // when it is asked later.
    error->SetHasBeenFixed(
        [note, name = attribute_] { return ParsesAsExpression(note->GetString(name)); });
    return error;
}

bool PlxErrorCheckUnparseableQueries::NeedsChecking() const {
    return (node_->IsAgent() || node_->IsAdornment()) && !Text().empty();
}

bool PlxErrorCheckUnparseableAgentActions::NeedsChecking() const {
    return node_->IsAgent() && !Text().empty();
}

bool PlxErrorCheckUnparseableOnAddActions::NeedsChecking() const {
    return !node_->IsAlias() && !Text().empty() && NodeDefaults(node_).HasImmediate(attribute_);
}

bool PlxErrorCheckUnparseableDisplayExpression::NeedsChecking() const {
    return !Text().empty() && NodeDefaults(node_).HasImmediate(attribute_);
}

// --- Missing export templates ---

void PlxErrorCheckMissingTemplates::Prepare() {
    // Read once before the walk, so that NeedsChecking can compare each note with the same value.
    // Without a root it is empty, which filters out nothing more, as NoTemplate already passes
    // over empty texts.
    defaultTemplate_ = hypertext_->Root() ? hypertext_->Root()->GetString(kTemplate) : "";
}

bool PlxErrorCheckMissingTemplates::NeedsChecking() const {
    if (!WillBeExported(node_) || !NodeDefaults(node_).HasImmediate(kTemplate)) return false;
    std::string const text = node_->GetString(kTemplate);
    // With "/Templates/Page" at the root, a note that holds the same text or "none" is passed
    // over, while one that holds "/Templates/Old" goes on to the lookup in Check.
    return text != defaultTemplate_ && !NoTemplate(text);
}

void PlxErrorCheckMissingTemplates::Check(Node* note) {
    node_ = note;
    if (!NeedsChecking()) return;
    std::string const text = note->GetString(kTemplate);
    if (!TemplateNote(hypertext_, text)) PostErrorWithString(text);
}

std::shared_ptr<PlxError> PlxErrorCheckMissingTemplates::CreateError() const {
    std::shared_ptr<PlxError> error = PlxError::MissingTemplate();
    Node* note = node_;
    Hypertext* document = hypertext_;
    error->SetNode(note);
    // The text is read and looked up afresh each time, so the error also counts as fixed when a
    // note appears at the missing path, not just when this note is changed.
    error->SetHasBeenFixed([note, document] {
        std::string const text = note->GetString(kTemplate);
        return !WillBeExported(note) || NoTemplate(text) || TemplateNote(document, text);
    });
    return error;
}

}  // namespace plx
