#pragma once

// The elements of function names and of the prefix operators. A function reads its arguments in
// the way its catalogue row says and builds the row's node; NegateFunction ("-") and NotFunction
// ("!", "~") build negation and logical not of the next term.

#include <memory>
#include <string>

#include "action/ExpressionElement.h"
#include "foundation/ArgList.h"

namespace plx {

namespace catalogue {
struct FunctionRow;
}

class UnaryFunction : public ExpressionElement {
public:
    // row: the function's catalogue row; null for the prefix operators.
    explicit UnaryFunction(catalogue::FunctionRow const* row);

    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override;

    // The argument styles.
    // A group that follows directly, split at commas into the argument list; else no items.
    virtual void GetArguments(AgentActionExpressionParser& parser);
    // The first item parsed; "0" parsed without one.
    virtual std::unique_ptr<AAValue> SingleArgument(AgentActionExpressionParser& parser);
    virtual std::unique_ptr<AAValue> PathArgument(AgentActionExpressionParser& parser);
    // The first item as a bare word; the empty expression without one.
    virtual std::unique_ptr<AAValue> StringArgument(AgentActionExpressionParser& parser);
    // The whole text of a group that follows as one bare word, commas included.
    virtual std::unique_ptr<AAValue> LiteralArguments(AgentActionExpressionParser& parser);
    // A group that follows parsed as one expression; commas in it chain arguments.
    virtual std::unique_ptr<AAValue> Arguments(AgentActionExpressionParser& parser);
    // The first item as a bare word with the others parsed along its chain; null with fewer
    // than two items.
    virtual std::unique_ptr<AAValue> DesignatorAndArguments(AgentActionExpressionParser& parser);

    ArgList const& ArgumentList() const { return arguments_; }

protected:
    // A nested parse of an argument text, case-insensitive.
    static std::unique_ptr<AAValue> ParseItem(AgentActionExpressionParser& parser,
                                              std::string const& text);

private:
    std::unique_ptr<AAValue> ParseIf(AgentActionExpressionParser& parser);
    std::unique_ptr<AAValue> ParseLinks(AgentActionExpressionParser& parser);
    std::unique_ptr<AAValue> ParseFind(AgentActionExpressionParser& parser);
    std::unique_ptr<AAValue> ParseValues(AgentActionExpressionParser& parser);
    std::unique_ptr<AAValue> ParseShell(AgentActionExpressionParser& parser);
    std::unique_ptr<AAValue> ParseEval(AgentActionExpressionParser& parser);
    std::unique_ptr<AAValue> ParseExport(AgentActionExpressionParser& parser);
    std::unique_ptr<AAValue> ParseDesignated(AgentActionExpressionParser& parser);

    catalogue::FunctionRow const* row_;
    ArgList arguments_;
};

// "-": before a term, its negation; after a term, the binary minus.
class NegateFunction : public UnaryFunction {
public:
    explicit NegateFunction(std::string text);
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool IsBinaryOperator() const override { return text_ == "-"; }
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser, AAValue* left) override;
    std::string_view Name() const override { return "NegateFunction"; }

protected:
    std::string text_;
};

// "!" or "~": the logical not of the next term, together with one dot operator directly after
// it (so !$Name.contains(x) negates the whole test).
class NotFunction : public NegateFunction {
public:
    using NegateFunction::NegateFunction;
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse(AgentActionExpressionParser& parser) override;
    std::string_view Name() const override { return "NotFunction"; }
};

}  // namespace plx
