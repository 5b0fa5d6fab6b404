/*
 * Counts matches by repeated forward searches over the evaluated text.
 */
#include "action/AADotCountOccurrencesOf.h"

#include "attributes/AttributeType.h"
#include "platform/core/NumberText.h"

namespace plx {

AADotCountOccurrencesOf::AADotCountOccurrencesOf(std::unique_ptr<AAValue> receiver,
                                                 std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".countOccurrencesOf", 120, AttributeType::kNumber, std::move(receiver),
                        std::move(argument)) {}

std::string AADotCountOccurrencesOf::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    // An empty piece would be found again at the same offset each time, so the loop below would
    // not end.
    if (argument.empty()) return kFalse;
    long long count = 0;
    // Resuming after the whole piece rules out overlaps: "aa" in "aaaa" is found at 0 and 2, which
    // gives 2.
    for (size_t at = text.find(argument); at != std::string::npos;
         at = text.find(argument, at + argument.size()))
        ++count;
    return number_text::FormatInt(count);
}

}  // namespace plx
