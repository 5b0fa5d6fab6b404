/*
 * Forwards the questions about type, validity and error text to the enclosed node, so a group adds
 * nothing of its own; an empty group counts as valid and has no type.
 */
#include "action/AAParenthetical.h"

namespace plx {

AAParenthetical::AAParenthetical(std::unique_ptr<AAValue> inner)
    : AAUnaryOperator("()", std::move(inner)) {}

int AAParenthetical::ResultType(Node* note, MatchList& context) const {
    AAValue const* inner = GetArgument();
    return inner ? inner->ResultType(note, context) : kNoType;
}

bool AAParenthetical::IsValid(Node const* note) const {
    AAValue const* inner = GetArgument();
    return !inner || inner->IsValid(note);
}

std::string AAParenthetical::Error() const {
    AAValue const* inner = GetArgument();
    return inner ? inner->Error() : AAValue::Error();
}

}  // namespace plx
