/*
 * Measures a receiver by evaluating it to text and letting its result type decide whether bytes or
 * list items are counted.
 */
#include "action/AASize.h"

#include "action/ActionCatalogue.h"
#include "action/NodeCode.h"
#include "attributes/AttributeType.h"
#include "foundation/ArgList.h"
#include "platform/core/NumberText.h"

namespace plx {

AASize::AASize(std::unique_ptr<AAValue> receiver)
    : AAUnaryOperator("size", std::move(receiver), catalogue::PriorityOf(node::kSize)) {}

std::string AASize::Value(Node* note, MatchList& context) {
    AAValue* receiver = GetArgument();
    if (!receiver) return "0";
    // The receiver is evaluated before its type is asked for, so any effect of evaluating it
    // happens even when the answer is "0".
    std::string const value = receiver->Value(note, context);
    switch (receiver->ResultType(note, context)) {
        case AttributeType::kString:
        case AttributeType::kFile:
        case AttributeType::kURL:
            // These are bytes, not characters: "a;b" counts 3 here but 2 as a list.
            return number_text::FormatUnsigned(value.size());
        case AttributeType::kSet:
        case AttributeType::kList:
            return number_text::FormatInt(ArgList(value).size());
        default:
            return "0";
    }
}

int AASize::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

bool AASize::IsValid(Node const* note) const {
    return GetArgument() && GetArgument()->IsValid(note);
}

std::string AASize::Error() const { return GetArgument() ? GetArgument()->Error() : std::string(); }

}  // namespace plx
