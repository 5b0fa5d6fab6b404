/*
 * Evaluates both operands through the shared Operands helper and compares the tail with case
 * significant, so "a.TXT" does not end with ".txt"; failed operands give kFalse.
 */
#include "action/AADotEndsWith.h"

#include "attributes/AttributeType.h"

namespace plx {

AADotEndsWith::AADotEndsWith(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".endsWith", 119, AttributeType::kBoolean, std::move(receiver),
                        std::move(argument)) {}

std::string AADotEndsWith::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    return text.ends_with(argument) ? kTrue : kFalse;
}

}  // namespace plx
