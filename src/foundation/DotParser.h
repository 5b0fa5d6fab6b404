#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads one dotted designator of up to four parts. It ends before an operator byte
// (& * + - / < = > |) or an opening parenthesis, before a fourth period, after a white-space byte
// (consumed) or at the end of input. Quoted text is kept with its quotes; a backslash keeps the
// byte after it alone.
class DotParser : public Parser {
public:
    explicit DotParser(std::istream& stream);
    virtual std::string Token();
};

}  // namespace plx
