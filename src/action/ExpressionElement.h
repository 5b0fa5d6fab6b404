#pragma once

// The grammar element a token's text names: it tells the parser whether the token starts a term
// or is a binary operator, reads whatever else belongs to it from the parser's stream, and asks
// the node factory (through Action) for the node. ExpressionElement::Create chooses the element
// for a token text; names are matched exactly and case-sensitively.

#include <memory>
#include <string>
#include <string_view>

namespace plx {

class AAValue;
class AgentActionExpressionParser;
class ExpressionToken;

class ExpressionElement {
public:
    ExpressionElement() = default;
    ExpressionElement(ExpressionElement const&) = delete;
    ExpressionElement& operator=(ExpressionElement const&) = delete;
    virtual ~ExpressionElement();

    // The element named by a token text; never null.
    static std::unique_ptr<ExpressionElement> Create(std::string const& tokenText);

    // A fresh element of the same class and text (argument lists start empty).
    virtual std::unique_ptr<ExpressionElement> Clone() const;
    virtual bool CanBeParsed() const { return false; }
    virtual bool IsBinaryOperator() const { return false; }
    // The term the token starts; null when it starts none.
    virtual std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser);
    // The node of an operator written after the tree so far (left); null ends the expression.
    virtual std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser, AAValue* left);
    // The element's class name.
    virtual std::string_view Name() const { return "ExpressionElement"; }

    // Nodes, through the factory.
    virtual std::unique_ptr<AAValue> Invalid(std::string const& message) const;
    virtual std::unique_ptr<AAValue> StringConstant(std::string const& text) const;
    virtual std::unique_ptr<AAValue> StringConstant(ExpressionToken const& token) const;
    virtual std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> argument) const;
    virtual std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> left,
                                            std::unique_ptr<AAValue> right) const;
    virtual std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> left,
                                            std::unique_ptr<AAValue> right,
                                            bool caseSensitive) const;
    virtual std::unique_ptr<AAValue> CreateLiteral(int code, ExpressionToken const& token) const;
    virtual std::unique_ptr<AAValue> Create(int code, std::string const& text) const;

protected:
    // A parenthesised group that follows, parsed as one expression with the parser's case flag
    // (commas in it chain arguments); the empty expression when none follows.
    static std::unique_ptr<AAValue> ParseGroup(AgentActionExpressionParser& parser);
};

}  // namespace plx
