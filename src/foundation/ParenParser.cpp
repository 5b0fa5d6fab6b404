/*
 * Extracts the inside of one parenthesised group: Token collects bytes until the nesting depth
 * falls to zero, then CloseParentheticalExpression cuts off the last byte and deals with a
 * following caret.
 */
#include "foundation/ParenParser.h"

namespace plx {

ParenParser::ParenParser(std::istream& stream) : Parser(stream) {}

std::string ParenParser::Token() {
    char c = 0;
    ReadRaw(&c);  // the opening parenthesis
    int depth = 1;
    std::string token;
    while (ReadRaw(&c)) {
        if (c == '"') {
            AppendQuoted(token, c);
        } else if (c == '\'' && token.empty()) {
            // Past the first byte an apostrophe is plain text, so a word like "don't" opens no
            // quote.
            AppendQuoted(token, c);
        } else if (c == '\\') {
            char next = 0;
            token += c;
            if (Read(&next)) token += next;
        } else {
            token += c;
            if (c == '(') {
                // For "(a(b)c)" depth goes 1, 2, 1, 0.
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return CloseParentheticalExpression(token);
            }
        }
    }
    Error("unclosed parenthesis");
    return {};
}

void ParenParser::PreserveClosingTokenDelimiter(bool preserve) { preserveDelimiter_ = preserve; }

std::string ParenParser::CloseParentheticalExpression(const std::string& text) {
    if (text.empty()) return text;
    std::string inner = text.substr(0, text.size() - 1);
    if (!preserveDelimiter_ && NextCharIs(TokenDelimiter())) Munch(TokenDelimiter());
    return inner;
}

}  // namespace plx
