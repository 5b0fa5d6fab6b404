#include "action/AAWords.h"

#include <algorithm>

#include "attributes/AttributeType.h"

namespace plx {

AAWords::AAWords(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".words", 124, AttributeType::kString, std::move(receiver),
                        std::move(argument)) {}

std::string AAWords::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    long long wanted = ReadInt(argument);
    if (wanted == 0) return kFalse;
    // The last words are the first words of the text read backwards (bytes reversed: the
    // separators are single bytes, and the result is turned back).
    bool const fromEnd = wanted < 0;
    std::string const work = fromEnd ? std::string(text.rbegin(), text.rend()) : text;
    if (fromEnd) wanted = -wanted;
    static constexpr char const* kBlanks = " \t\n\r";
    size_t start = 0;
    for (long long count = 0;;) {
        size_t const end = work.find_first_of(kBlanks, start);
        if (end == std::string::npos) return text;
        if (++count == wanted) {
            std::string words = work.substr(0, end);
            if (fromEnd) std::reverse(words.begin(), words.end());
            return words;
        }
        start = work.find_first_not_of(kBlanks, end);
        if (start == std::string::npos) start = work.size();
    }
}

}  // namespace plx
