/*
 * Chooses between two values by a condition. Value and DoAssign both go through Choose, so reading
 * and assigning follow the same rule and leave the other branch unevaluated.
 */
#include "action/AAIfExpression.h"

#include "action/LogicalResult.h"

namespace plx {

AAIfExpression::AAIfExpression(std::unique_ptr<AAValue> condition,
                               std::unique_ptr<AAValue> thenValue,
                               std::unique_ptr<AAValue> elseValue)
    : AAValue(std::string("if")),
      condition_(std::move(condition)),
      then_(std::move(thenValue)),
      else_(std::move(elseValue)) {}

AAIfExpression::~AAIfExpression() {
    Dispose(std::move(condition_));
    Dispose(std::move(then_));
    Dispose(std::move(else_));
}

AAValue* AAIfExpression::Choose(Node* note, MatchList& context) {
    std::string condition;
    // A missing or invalid condition is not evaluated; its text stays empty and is judged like any
    // other result.
    if (condition_ && condition_->IsValid(note)) condition = condition_->Value(note, context);
    return LogicalResult(condition).IsTrue() ? then_.get() : else_.get();
}

std::string AAIfExpression::Value(Node* note, MatchList& context) {
    AAValue* chosen = Choose(note, context);
    return chosen ? chosen->Value(note, context) : kFalse;
}

bool AAIfExpression::IsValid(Node const* note) const {
    return condition_ && condition_->IsValid(note) && then_ && then_->IsValid(note);
}

// The condition's error comes first, then whatever the then-branch reports; an error in the
// else-branch is not passed on.
std::string AAIfExpression::Error() const {
    if (condition_ && !condition_->Error().empty()) return condition_->Error();
    if (then_) return then_->Error();
    return AAValue::Error();
}

std::string AAIfExpression::DoAssign(Node* target, Node* source, AttributeToken const& token,
                                     MatchList& context) {
    // The condition is evaluated for the source note, not for the target that receives the value.
    AAValue* chosen = Choose(source, context);
    return chosen ? chosen->DoAssign(target, source, token, context) : std::string();
}

}  // namespace plx
