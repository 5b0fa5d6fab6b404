/*
 * Passes both operands and the priority found for the node code to the binary base, and keeps the
 * result type that is reported for any note.
 */
#include "action/AATextDotOperator.h"

#include "action/ActionCatalogue.h"

namespace plx {

AATextDotOperator::AATextDotOperator(std::string name, int code, int resultType,
                                     std::unique_ptr<AAValue> receiver,
                                     std::unique_ptr<AAValue> argument)
    : AABinaryOperator(std::move(name), std::move(receiver), std::move(argument),
                       catalogue::PriorityOf(code)),
      resultType_(resultType) {}

int AATextDotOperator::ResultType(Node*, MatchList&) const { return resultType_; }

// Names AAValue's version so that no reading of the binary base applies: a Value of "12 apples"
// gives 12.
int AATextDotOperator::GetNum(Node* note, MatchList& context) {
    return AAValue::GetNum(note, context);
}

}  // namespace plx
