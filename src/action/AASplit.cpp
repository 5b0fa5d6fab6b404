/*
 * Cuts a text with a Boost regular expression and joins the pieces into a list, falling back to
 * the uncut text when Boost throws.
 */
#include "action/AASplit.h"

#include <iterator>
#include <limits>
#include <vector>

#include <boost/regex.hpp>

#include "attributes/AttributeType.h"

namespace plx {

AASplit::AASplit(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument)
    : AATextDotOperator(".split", 122, AttributeType::kList, std::move(receiver),
                        std::move(argument)) {}

std::string AASplit::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    std::vector<std::string> pieces;
    try {
        boost::regex const pattern(argument, boost::regex::perl);
        // regex_split removes what it has consumed from its input string, so it works on a copy
        // and the text stays whole for the fallback.
        std::string rest = text;
        boost::regex_split(std::back_inserter(pieces), rest, pattern, boost::match_default,
                           std::numeric_limits<unsigned>::max());
    } catch (std::exception const&) {
        pieces = {text};  // a pattern that does not compile, or a search too complex to finish
    }
    std::string list;
    // The last piece gets its ";" too: "a,b" split at "," gives "a;b;".
    for (std::string const& piece : pieces) list += piece + ";";
    return list;
}

}  // namespace plx
