#pragma once

// The elements of tokens that start a term by their first character: quoted texts, $n match
// groups, $Name attribute references, parenthesised groups, export codes (a caret), shell
// commands (a backquote), and every other word (a bare word, a number, true or false, or the
// test Name(pattern)).

#include <memory>
#include <string>

#include "action/ExpressionElement.h"

namespace plx {

// A quoted text (quote is the quotation mark), or the empty text (quote 0).
class StringElement : public ExpressionElement {
public:
    StringElement(std::string text, char quote) : text_(std::move(text)), quote_(quote) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "StringElement"; }

private:
    std::string text_;
    char quote_;
};

// $ followed by a digit: a match group.
class MatchElement : public ExpressionElement {
public:
    explicit MatchElement(std::string text) : text_(std::move(text)) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "MatchElement"; }

private:
    std::string text_;
};

// $ followed by a name, with an optional designator group after it.
class AttributeElement : public ExpressionElement {
public:
    explicit AttributeElement(std::string text) : text_(std::move(text)) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "AttributeElement"; }

private:
    std::string text_;
};

// A parenthesised group: its inner text parsed with the parser's case flag.
class ParentheticalElement : public ExpressionElement {
public:
    explicit ParentheticalElement(std::string inner) : inner_(std::move(inner)) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "ParentheticalElement"; }

private:
    std::string inner_;
};

// A caret: the rest of the text is one export code.
class ExportTemplateElement : public ExpressionElement {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "ExportTemplateElement"; }
};

// A backquote: the rest of the text is a shell command.
class ShellElement : public ExpressionElement {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "ShellElement"; }
};

// Any other word: followed directly by a group, the test of that attribute against the group's
// text as a pattern; else a number, a boolean or a bare word.
class MysteryElement : public ExpressionElement {
public:
    explicit MysteryElement(std::string text) : text_(std::move(text)) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "MysteryElement"; }

private:
    std::string text_;
};

}  // namespace plx
