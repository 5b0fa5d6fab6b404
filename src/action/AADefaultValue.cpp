/*
 * Assignment here is a removal followed by a read, in that order, so the text returned is the
 * value left in force.
 */
#include "action/AADefaultValue.h"

#include "action/AttributeToken.h"
#include "model/Node.h"

namespace plx {

AADefaultValue::AADefaultValue(ExpressionToken const& token) : AAValue(token) {}

std::string AADefaultValue::DoAssign(Node* target, Node*, AttributeToken const& token, MatchList&) {
    if (!target) return {};
    target->Remove(token.Name());
    return target->GetString(token.Name());
}

}  // namespace plx
