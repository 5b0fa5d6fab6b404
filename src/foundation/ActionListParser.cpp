/*
 * Changes two steps of the inherited item loop: an opening brace pulls in its group through
 * BraceParser, so separators inside it do not split, and escaped braces lose their backslash.
 */
#include "foundation/ActionListParser.h"

#include "foundation/BraceParser.h"

namespace plx {

ActionListParser::ActionListParser(std::istream& stream, char separator)
    : ArgListParser(stream, separator) {}

std::string ActionListParser::GetBraceExpression() {
    BraceParser brace(stream_);
    std::string inner = brace.Token();
    if (!brace.OK()) Error(brace.GetError());
    return "{" + inner + "}";
}

bool ActionListParser::IsEscapable(char c) {
    return c == '{' || c == '}' || ArgListParser::IsEscapable(c);
}

}  // namespace plx
