/*
 * Changes the type and not the text: "12 apples" stays as it is while ResultType reports a number.
 * Picking out the 12 is left to the inherited GetNum and GetDouble.
 */
#include "action/AAToNumber.h"

#include "action/ActionCatalogue.h"
#include "action/NodeCode.h"
#include "attributes/AttributeType.h"

namespace plx {

AAToNumber::AAToNumber(std::unique_ptr<AAValue> receiver)
    : AAUnaryOperator("toNumber", std::move(receiver), catalogue::PriorityOf(node::kToNumber)) {}

std::string AAToNumber::Value(Node* note, MatchList& context) {
    AAValue* receiver = GetArgument();
    return receiver ? receiver->Value(note, context) : "0";
}

int AAToNumber::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

}  // namespace plx
