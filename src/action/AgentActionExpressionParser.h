#pragma once

// Parses the text of one expression into a tree of nodes. Tokens name grammar elements, which
// read what else belongs to them and ask the node factory for nodes; binary and dot operators are
// placed by their nodes' priorities. Nothing is thrown: what cannot be built becomes an invalid
// node in its place. Nesting (groups, prefix operators, argument lists) is bounded, and so is the
// number of operators in one expression, groups and arguments included (each operator is a level
// of the tree, and trees are evaluated recursively); beyond either bound the expression becomes
// the invalid node "syntax error: nested too deeply". One parser per parse; parses on
// different threads share nothing.

#include <istream>
#include <memory>
#include <string>

#include "foundation/Parser.h"

namespace plx {

class AAValue;
class ExpressionToken;

class AgentActionExpressionParser : public Parser {
public:
    // How deeply terms may nest inside one another.
    static constexpr int kMaxNesting = 200;
    // How many infix and dot operators one expression may hold.
    static constexpr int kMaxOperators = 1000;
    static constexpr char const* kTooDeep = "syntax error: nested too deeply";

    AgentActionExpressionParser(std::istream& stream, bool caseSensitive, int depth = 0);

    // The tree of the text, or null when nothing in it builds a node (a text that begins with a
    // dot name and has nothing after it).
    static std::unique_ptr<AAValue> Parse(std::string const& text, bool caseSensitive);

    // The next token text; empty at the end. Problems inside a group are recorded as the parser's
    // error and a token is still answered.
    virtual std::string Token();
    // The whole expression from the stream, commas chaining further expressions as arguments.
    virtual std::unique_ptr<AAValue> Parse();
    // A term made from a token (a literal, or what its element parses); an invalid node when an
    // error was recorded or the token is empty.
    virtual std::unique_ptr<AAValue> Create(std::string const& text);
    virtual std::unique_ptr<AAValue> Create(ExpressionToken const& token);
    // Places a node built after the tree so far: it descends the right spine past nodes of lower
    // priority and takes the right operand of the last one; equal priorities associate to the left.
    virtual void Compose(std::unique_ptr<AAValue> next);
    virtual void CaseSensitive(bool caseSensitive) { caseSensitive_ = caseSensitive; }
    virtual bool CaseSensitive() const { return caseSensitive_; }
    // The text inside a parenthesised group that follows (blanks skipped), or empty.
    virtual std::string GetArguments();
    virtual bool AtStartOfExpression() const { return current_ == nullptr; }

    // Parses a text found inside this expression (a group, an argument) one level deeper.
    std::unique_ptr<AAValue> ParseNested(std::string const& text, bool caseSensitive);
    // An invalid node with the message.
    static std::unique_ptr<AAValue> Invalid(std::string const& message);
    // After a comma: the rest of the text is the next argument of the tree so far.
    void ContinueChain() { chainFollows_ = true; }
    // The stream is still readable (no failed read).
    bool StreamIsGood() const { return !stream_.fail(); }
    // Remembers and restores the reading position (and the error), to put a token back.
    struct Mark {
        std::streampos position;
        std::ios_base::iostate state;
        std::string error;
    };
    Mark Here();
    void Return(Mark const& mark);

private:
    // One expression, up to the end, a token that cannot continue it, or a comma.
    std::unique_ptr<AAValue> ParseOne();
    void SkipBlanks();

    std::unique_ptr<AAValue> current_;
    bool caseSensitive_;
    int depth_;
    bool chainFollows_ = false;
    // The operators read so far by this parser and the parsers of its groups and arguments.
    int operators_ = 0;
    int* allOperators_ = &operators_;
};

}  // namespace plx
