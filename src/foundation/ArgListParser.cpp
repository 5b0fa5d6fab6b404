/*
 * Cuts one item at a time off a stream. Token copies bytes up to the separator or the end and
 * hands quotes, parentheses and braces to virtual helpers; what a helper consumes cannot split the
 * item. A subclass changes the grouping by overriding the helpers, not the loop.
 */
#include "foundation/ArgListParser.h"

#include "foundation/ParenParser.h"
#include "foundation/QuoteParser.h"
#include "platform/core/Ascii.h"

namespace plx {

ArgListParser::ArgListParser(std::istream& stream, char separator)
    : Parser(stream), separator_(separator) {}

void ArgListParser::SkipBlanks() {
    while (NextCharIsSpace()) stream_.get();
}

std::string ArgListParser::Token() {
    SkipBlanks();
    std::string item;
    bool atStart = true;
    char c = 0;
    while (ReadRaw(&c)) {
        bool wasAtStart = atStart;
        atStart = false;
        // An apostrophe opens a quote only as the first byte of an item, so the one in "don't" is
        // plain text.
        if (c == '"' || (c == '\'' && wasAtStart)) {
            item += c;
            item += GetTheQuote(c);
            item += c;
        } else if (c == '(') {
            stream_.unget();
            item += GetParentheticalExpression();
        } else if (c == '\\') {
            char next = 0;
            if (!ReadRaw(&next)) {
                item += c;
                break;
            }
            // The byte after a backslash is added without being examined, so an escaped separator
            // does not split. Before a byte that is not escapable the backslash stays too.
            if (!IsEscapable(next)) item += c;
            item += next;
        } else if (c == '{') {
            // The brace goes back because GetBraceExpression, here and in ActionListParser, reads
            // it from the stream itself.
            stream_.unget();
            item += GetBraceExpression();
        } else if (c == separator_) {
            SkipBlanks();
            return Trim(item);
        } else {
            item += c;
        }
    }
    return Trim(item);
}

std::string ArgListParser::GetTheQuote(char q) {
    QuoteParser quote(stream_, q);
    std::string text = quote.Token();
    if (!quote.OK()) Error(quote.GetError());
    return text;
}

std::string ArgListParser::GetParentheticalExpression() {
    ParenParser paren(stream_);
    paren.PreserveClosingTokenDelimiter(true);
    std::string inner = paren.Token();
    if (!paren.OK()) Error(paren.GetError());
    return "(" + inner + ")";
}

std::string ArgListParser::GetBraceExpression() {
    char c = 0;
    ReadRaw(&c);
    return std::string(1, c);
}

bool ArgListParser::IsEscapable(char c) {
    return c == '"' || c == '(' || c == ')' || c == separator_;
}

}  // namespace plx
