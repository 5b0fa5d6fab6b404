/*
 * Evaluates the two prefix operators on one operand. Negation asks the operand for its result type
 * first and lets that choose between flipping a truth value and changing a sign, while "!" looks
 * only at the evaluated text.
 */
#include "action/AAPrefixOperators.h"

#include "action/ActionCatalogue.h"
#include "action/LogicalResult.h"
#include "action/NumberWriting.h"
#include "attributes/AttributeType.h"

namespace plx {

AANegate::AANegate(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("-", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AANegate::Value(Node* note, MatchList& context) {
    AAValue* const argument = GetArgument();
    if (!argument) return kFalse;
    switch (argument->ResultType(note, context)) {
        case AttributeType::kBoolean:
            return argument->Value(note, context).empty() ? kTrue : kFalse;
        case AttributeType::kString:
        case AttributeType::kNumber:
        case AttributeType::kUnsigned:
            return FunctionNumberText(-ReadDouble(argument->Value(note, context)));
        default:
            return kFalse;
    }
}

AANot::AANot(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("!", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AANot::Value(Node* note, MatchList& context) {
    std::string const text = AAUnaryOperator::Value(note, context);
    if (LogicalResult(text).IsFalse()) return kTrue;
    // Only a text that starts with a digit is read as a number: "0.00" gives true here, while "-0"
    // skips this test and falls through to false.
    if (text[0] >= '0' && text[0] <= '9') return ReadDouble(text) == 0.0 ? kTrue : kFalse;
    return kFalse;
}

int AANot::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

}  // namespace plx
