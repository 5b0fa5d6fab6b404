#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads a quoted text whose opening quote was already consumed, up to the closing quote (which
// is consumed). A doubled quote stands for one; backslash escapes: n, r, t, either quote
// character; any other escape keeps its backslash for later stages. Without a closing quote it
// answers the text read and records "unterminated expression: expected " and the quote.
class QuoteParser : public Parser {
public:
    QuoteParser(std::istream& stream, char quote);
    virtual std::string Token();

private:
    char quote_;
};

}  // namespace plx
