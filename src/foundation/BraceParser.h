#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads the contents of a brace group, the stream at its opening brace (not checked): nesting
// counted, double-quoted text kept whole, a backslash escapes the byte after it (which is kept
// alone). The result is trimmed. An unclosed group gives an empty string and "unclosed brace".
class BraceParser : public Parser {
public:
    explicit BraceParser(std::istream& stream);
    virtual std::string Token();
};

}  // namespace plx
