/*
 * Answers by the receiver's result type: text is judged by its length, lists and sets by their
 * item count after parsing, and other types are not judged at all.
 */
#include "action/AAEmpty.h"

#include "action/ActionCatalogue.h"
#include "action/NodeCode.h"
#include "attributes/AttributeType.h"
#include "foundation/ArgList.h"

namespace plx {

AAEmpty::AAEmpty(std::unique_ptr<AAValue> receiver)
    : AAUnaryOperator("empty", std::move(receiver), catalogue::PriorityOf(node::kEmpty)) {}

std::string AAEmpty::Value(Node* note, MatchList& context) {
    AAValue* receiver = GetArgument();
    if (!receiver) return kFalse;
    // The receiver is evaluated whatever its type, so anything its evaluation does to the context
    // happens even where the answer is fixed.
    std::string const value = receiver->Value(note, context);
    switch (receiver->ResultType(note, context)) {
        case AttributeType::kString:
            return value.empty() ? kTrue : kFalse;
        case AttributeType::kSet:
        case AttributeType::kList:
            return ArgList(value).empty() ? kTrue : kFalse;
        default:
            return kFalse;
    }
}

int AAEmpty::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

}  // namespace plx
