#pragma once

#include "foundation/Parser.h"

namespace plx {

// Splits text at a separator byte, one item per Token(). Quoted text (double quotes anywhere,
// apostrophes at the start of an item) and parenthesised groups stay whole with their quotes and
// parentheses; a backslash before an escapable byte (double quote, parentheses, the separator)
// is dropped. Items are trimmed; ASCII white space after a separator is skipped.
class ArgListParser : public Parser {
public:
    ArgListParser(std::istream& stream, char separator);
    virtual std::string Token();
    // Quoted text by QuoteParser, whose error is copied into this parser.
    virtual std::string GetTheQuote(char q);
    // "(", the group's text, ")"; the caret after the group stays in the stream.
    virtual std::string GetParentheticalExpression();
    // Here a brace is an ordinary byte: it is read and returned alone.
    virtual std::string GetBraceExpression();
    virtual bool IsEscapable(char c);

protected:
    char separator_;

private:
    void SkipBlanks();
};

}  // namespace plx
