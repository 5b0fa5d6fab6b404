#pragma once

#include "foundation/ArgListParser.h"

namespace plx {

// Splits an action into its statements: as ArgListParser, but brace groups stay whole (their
// inner text trimmed) and a backslash before a brace is dropped too.
class ActionListParser : public ArgListParser {
public:
    ActionListParser(std::istream& stream, char separator);
    std::string GetBraceExpression() override;
    bool IsEscapable(char c) override;
};

}  // namespace plx
