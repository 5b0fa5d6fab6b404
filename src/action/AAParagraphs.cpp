/*
 * Walks the text from one run of line breaks to the next and counts a paragraph at the end of each
 * run, so a run closes just one paragraph however long it is, and breaks at the very start count
 * as one too.
 */
#include "action/AAParagraphs.h"

#include "attributes/AttributeType.h"

namespace plx {

AAParagraphs::AAParagraphs(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".paragraphs", 123, AttributeType::kString, std::move(receiver),
                        std::move(argument)) {}

std::string AAParagraphs::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    int const wanted = ReadInt(argument);
    if (wanted < 1) return kFalse;
    static constexpr char const* kBreaks = "\n\r";
    size_t start = 0;
    for (int count = 0;;) {
        // For "a\n\nb\nc" and 2, start moves to 3 and then to 5, so "a\n\nb\n" is returned.
        size_t const end = text.find_first_of(kBreaks, start);
        if (end == std::string::npos) return text;
        start = text.find_first_not_of(kBreaks, end);
        if (start == std::string::npos) start = text.size();
        if (++count == wanted) return text.substr(0, start);
    }
}

}  // namespace plx
