/*
 * Evaluates both operands through the shared Operands helper and compares them with case
 * significant, so "Note" does not begin with "no"; if the helper reports failure the answer is
 * kFalse.
 */
#include "action/AADotBeginsWith.h"

#include "attributes/AttributeType.h"

namespace plx {

AADotBeginsWith::AADotBeginsWith(std::unique_ptr<AAValue> receiver,
                                 std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".beginsWith", 118, AttributeType::kBoolean, std::move(receiver),
                        std::move(argument)) {}

std::string AADotBeginsWith::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    return text.starts_with(argument) ? kTrue : kFalse;
}

}  // namespace plx
