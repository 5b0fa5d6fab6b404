/*
 * Looks for the argument in a list or a text, letting the receiver's result type choose between
 * item lookup and regular-expression search. The operands are evaluated first, and only a
 * successful search adds to the context.
 */
#include "action/AADotContains.h"

#include <boost/regex.hpp>

#include "action/MatchList.h"
#include "attributes/AttributeType.h"
#include "foundation/ArgList.h"
#include "platform/core/NumberText.h"

namespace plx {

AADotContains::AADotContains(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument,
                             bool caseSensitive)
    : AATextDotOperator(".contains", 111, AttributeType::kBoolean, std::move(receiver),
                        std::move(argument)),
      caseSensitive_(caseSensitive) {}

std::string AADotContains::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    int const receiverType = Left()->ResultType(note, context);
    if (receiverType == AttributeType::kSet || receiverType == AttributeType::kList) {
        ArgList const items(text);
        int const index =
            caseSensitive_ ? items.IndexOf(argument) : items.IndexOfCaseInsensitive(argument);
        return index < 0 ? kFalse : number_text::FormatInt(index + 1);
    }
    // The match refers into text instead of copying it, so text must stay alive and unchanged
    // until the groups and the position have been read.
    boost::smatch match;
    try {
        boost::regex::flag_type flags = boost::regex::perl;
        if (!caseSensitive_) flags |= boost::regex::icase;
        boost::regex const pattern(argument, flags);
        if (!boost::regex_search(text, match, pattern)) return kFalse;
    } catch (std::exception const&) {
        return kFalse;  // a pattern that does not compile, or a search too complex to finish
    }
    // Group 0 is the whole match. A group that took no part is appended as empty text so that
    // later groups keep their numbers: (a)|(b) on "b" appends "b", "" and "b".
    for (size_t i = 0; i < match.size(); ++i)
        context.push_back(match[i].matched ? match[i].str() : std::string());
    return number_text::FormatInt(static_cast<long long>(match.position(std::size_t{0})) + 1);
}

}  // namespace plx
