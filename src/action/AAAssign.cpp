#include "action/AAAssign.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/AttributeToken.h"
#include "action/HypertextError.h"
#include "action/MatchList.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "model/DocumentTrust.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"

namespace plx {

AAAssign::AAAssign(std::string target, std::string expressionText)
    : target_(std::move(target)), expressionText_(std::move(expressionText)) {
    ExtractArguments();
}

AAAssign::~AAAssign() = default;

void AAAssign::ExtractArguments() { expression_ = Action::ParseExpression(expressionText_, false); }

bool AAAssign::IsValid(Node const* note) const { return expression_ && expression_->IsValid(note); }

std::string AAAssign::Error() const { return expression_ ? expression_->Error() : std::string(); }

bool AAAssign::IsTemplateExpression() const {
    return !expressionText_.empty() && expressionText_[0] == '^';
}

void AAAssign::Apply(Node* note, MatchList& context) {
    if (!note) return;
    AttributeToken const token(target_);
    for (Node* target : token.TargetsFor(note, context)) ApplyTo(target, note, token, context);
}

void AAAssign::ApplyTo(Node* target, Node* source, AttributeToken const& token,
                       MatchList& context) {
    if (!target || !expression_) return;
    std::string const name = token.Name();
    if (AttributeInfo(target).AttributeIsReadOnly(name)) {
        if (context.HasBinding(name)) expression_->DoAssign(target, source, token, context);
        return;
    }
    // An action-typed attribute may hold the action that is running (a rule assigning its own
    // Rule): the action it held is told it was discarded, so that the run ends after this
    // statement.
    Attribute const* const attribute = AttributeInfo(target).GetAttribute(name);
    // Codes expanded from note data may change notes, but never put code or a command into one:
    // it would run later as the document's own.
    if (DocumentTrust::ExpandingNoteData() && Attribute::HoldsCode(name, attribute)) {
        std::shared_ptr<PlxError> error = PlxError::NoteDataRefused("$" + name);
        error->SetNode(target);
        HypertextError(target).Add(error);
        return;
    }
    bool const holdsAction = attribute && attribute->GetType() == AttributeType::kAction;
    Action* const before = holdsAction ? target->GetAction(attribute) : nullptr;
    expression_->DoAssign(target, source, token, context);
    if (destroyed_) throw ActionDeletedException();
    if (before && before != target->GetAction(attribute)) before->Discarded();
}

void AAOrAssign::ApplyTo(Node* target, Node* source, AttributeToken const& token,
                         MatchList& context) {
    // The attribute the token names, not the whole target text: a path or a facet names none.
    if (!target || target->GetBoolean(token.Name())) return;
    AAAssign::ApplyTo(target, source, token, context);
}

void AAAndAssign::ApplyTo(Node* target, Node* source, AttributeToken const& token,
                          MatchList& context) {
    if (!target || !NodeDefaults(target).HasImmediate(token.Name())) return;
    AAAssign::ApplyTo(target, source, token, context);
}

}  // namespace plx
