/*
 * Owns one expression and evaluates it on the note at each Apply; with no expression, Apply does
 * nothing.
 */
#include "action/AAExpressionToken.h"

#include "action/AAValue.h"

namespace plx {

AAExpressionToken::AAExpressionToken(std::unique_ptr<AAValue> expression)
    : expression_(std::move(expression)) {}

AAExpressionToken::~AAExpressionToken() = default;

void AAExpressionToken::Apply(Node* note, MatchList& context) {
    if (expression_) expression_->Value(note, context);
}

}  // namespace plx
