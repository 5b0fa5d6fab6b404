#pragma once

// One token of an expression text together with the grammar element its text names (made by
// ExpressionElement::Create whenever the text is set). The parser asks the token, and through it
// the element, whether it starts a term or is a binary operator, and how to parse it.

#include <memory>
#include <string>
#include <string_view>

namespace plx {

class AAValue;
class AgentActionExpressionParser;
class ExpressionElement;

class ExpressionToken {
public:
    ExpressionToken();
    explicit ExpressionToken(std::string text);
    ExpressionToken(ExpressionToken const& other);
    // Keeps this token when the texts are equal.
    ExpressionToken& operator=(ExpressionToken const& other);
    virtual ~ExpressionToken();

    // A token of the joined texts, its element made afresh.
    virtual ExpressionToken operator+(std::string const& text) const;
    virtual ExpressionToken operator+(ExpressionToken const& other) const;

    virtual std::string AsString() const { return text_; }
    virtual bool empty() const { return text_.empty(); }
    virtual bool StartsWith(char c) const { return !text_.empty() && text_[0] == c; }
    // The element's parse of a term, and of an operator after the tree so far; null without a
    // parser.
    virtual std::unique_ptr<AAValue> Parse(AgentActionExpressionParser* parser) const;
    virtual std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser* parser,
                                            AAValue* left) const;
    virtual bool CanBeParsed() const;
    virtual bool IsBinaryOperator() const;
    virtual bool IsDotOperator() const { return StartsWith('.'); }
    // Digits with at most one point and an optional leading "-" (blanks ignored), or a hex
    // number.
    virtual bool IsNumber() const;
    // An optional "#" and at least one hexadecimal digit, nothing else but blanks.
    virtual bool IsHexNumber() const;
    virtual bool IsBoolean() const { return text_ == "true" || text_ == "false"; }
    virtual bool IsOperator() const { return !text_.empty() && IsOperator(text_[0]); }

    static bool IsNumber(std::string_view text);
    static bool IsHexNumber(std::string_view text);
    // The thirteen operator characters: ! & * + , - / < = > ` | ~
    static bool IsOperator(char c);

    ExpressionElement const& Element() const { return *element_; }

private:
    std::string text_;
    std::unique_ptr<ExpressionElement> element_;
};

}  // namespace plx
