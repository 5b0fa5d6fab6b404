#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads the rest of a double-quoted field of tab-separated text, the opening quote consumed; a
// doubled quote stands for one, backslashes are ordinary bytes. Without a closing quote it answers
// the field read and records "unterminated expression: expected " and the quote.
class TSVQuoteParser : public Parser {
public:
    explicit TSVQuoteParser(std::istream& stream);
    virtual std::string Token();
};

}  // namespace plx
