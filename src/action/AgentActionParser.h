#pragma once

// Recognises one statement of an action text and builds it: an each loop (list.each(x){...}),
// an if statement (if(...){...}else{...}), a var declaration, an assignment (=, |=, &=), or an
// expression evaluated for its effects (a call, or a quoted text followed by a dot operator).
// Also the name lists that code completion offers for functions and dot operators.
//
// Statements nest (the branches of if, the body of each); the nesting is bounded, and a
// statement nested deeper than kMaxNesting is dropped, so that no text exhausts the stack.

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Parser.h"

namespace plx {

class AAToken;

class AgentActionParser : public Parser {
public:
    static constexpr int kMaxNesting = 100;

    explicit AgentActionParser(std::istream& stream);

    // The statement, or null when the text fits no form or its expression does not parse.
    static std::unique_ptr<AAToken> Parse(std::string const& text);

    // The next statement token (possibly empty): an assignment operator, a quoted text without
    // its quotes, a brace group's inner text, a parenthesised group, or a run of text up to an
    // assignment operator, a brace or the end, parenthesised groups taken whole. The keywords
    // if, var and else end a token when the next character is "(", white space or the end.
    virtual std::string Token();
    // The next character is "=", "|" or "&".
    bool IsOperator() const;
    // The next character is a double quote.
    bool IsQuotedString() const;

    // The completion lists, in the order offered.
    static std::vector<std::string> const& Operators();
    static std::vector<std::string> const& DotOperators();
    // The function names that contain the text.
    static std::vector<std::string> OperatorsStartingWith(std::string const& text);
    // For a text such as "$Name.so": the text up to its first dot followed by each dot name that
    // contains what follows the dot; nothing without a dot, with a "(", or with nothing after it.
    static std::vector<std::string> DotOperatorsStartingWith(std::string const& text);

private:
    void SkipBlanks();
};

// Reads one assignment operator: "=", "&=" or "|=", or the empty text for anything else.
class AgentActionOperatorParser : public Parser {
public:
    explicit AgentActionOperatorParser(std::istream& stream) : Parser(stream) {}
    virtual std::string Token();
};

}  // namespace plx
