/*
 * Parses its condition and both action texts once, at construction; Apply then evaluates the
 * condition and runs one of the two actions.
 */
#include "action/AAIf.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/LogicalResult.h"

namespace plx {

// Members are initialised in declaration order, texts first. The parsers must read the members,
// because the parameters have been moved from.
AAIf::AAIf(std::string condition, std::string thenActions, std::string elseActions)
    : conditionText_(std::move(condition)),
      thenText_(std::move(thenActions)),
      elseText_(std::move(elseActions)),
      condition_(Action::ParseExpression(conditionText_, false)),
      thenAction_(Action::Create(thenText_)),
      elseAction_(Action::Create(elseText_)) {}

AAIf::~AAIf() = default;

void AAIf::Apply(Node* note, MatchList& context) {
    std::string const value = condition_ ? condition_->Value(note, context) : std::string();
    Action& branch = LogicalResult(value).IsTrue() ? *thenAction_ : *elseAction_;
    branch.Apply(note, context);
}

bool AAIf::IsValid(Node const* note) const {
    return condition_ && condition_->IsValid(note) && thenAction_->IsValid(note);
}

}  // namespace plx
