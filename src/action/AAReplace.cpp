/*
 * Evaluates the text, the pattern and the replacement, then lets the regular expression library
 * rewrite the text. The replacement is evaluated once, before the search, and its group references
 * are filled in for each match: "(\w)-(\w)" with "$2-$1" turns "a-b" into "b-a".
 */
#include "action/AAReplace.h"

#include <boost/regex.hpp>

#include "attributes/AttributeType.h"

namespace plx {

AAReplace::AAReplace(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".replace", 130, AttributeType::kString, std::move(receiver),
                        std::move(argument)) {}

std::string AAReplace::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    AAValue* replacementNode = SecondArgument();
    if (!replacementNode) return kFalse;
    std::string const replacement = replacementNode->Value(note, context);
    // Covers both the compiling and the search, since either can throw.
    try {
        boost::regex const pattern(argument, boost::regex::perl);
        return boost::regex_replace(text, pattern, replacement,
                                    boost::match_default | boost::format_default);
    } catch (std::exception const&) {
        return text;  // a pattern that does not compile, or a search too complex to finish
    }
}

}  // namespace plx
