/*
 * Runs one plain forward search with case significant, after evaluating both operands.
 */
#include "action/AADotFind.h"

#include "attributes/AttributeType.h"
#include "platform/core/NumberText.h"

namespace plx {

AADotFind::AADotFind(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".find", 121, AttributeType::kNumber, std::move(receiver),
                        std::move(argument)) {}

std::string AADotFind::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    size_t const at = text.find(argument);
    // Offset 0 is a real match at the start, so a miss needs its own text: "b" in "abc" gives 1,
    // "x" gives -1.
    return at == std::string::npos ? "-1" : number_text::FormatInt(static_cast<long long>(at));
}

}  // namespace plx
