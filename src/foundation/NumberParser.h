#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads an unsigned decimal number (digits and at most one period); the byte after it stays in
// the stream. A second period is consumed and recorded as "unexpected decimal".
class NumberParser : public Parser {
public:
    explicit NumberParser(std::istream& stream);
    virtual std::string Token();
};

}  // namespace plx
