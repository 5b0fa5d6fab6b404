#pragma once

#include "foundation/Parser.h"

namespace plx {

// Reads the contents of a parenthesised group, the stream at its opening parenthesis (not
// checked): nesting counted, double-quoted text (and apostrophe-quoted text at the start) kept
// whole with its quotes, a backslash keeps itself and the byte after it. A caret right after the
// closing parenthesis is consumed unless PreserveClosingTokenDelimiter(true). An unclosed group
// gives an empty string and the error "unclosed parenthesis".
class ParenParser : public Parser {
public:
    explicit ParenParser(std::istream& stream);
    virtual std::string Token();
    virtual void PreserveClosingTokenDelimiter(bool preserve);
    // Drops the closing parenthesis from text and consumes a following caret (unless preserved).
    virtual std::string CloseParentheticalExpression(const std::string& text);

private:
    bool preserveDelimiter_ = false;
};

}  // namespace plx
