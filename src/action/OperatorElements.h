#pragma once

// The elements of tokens that continue an expression after a term: the infix operators, the
// comma (which hangs the rest of the text on the argument chain) and the dot operators.

#include <memory>
#include <string>

#include "action/ExpressionElement.h"

namespace plx {

class BinaryFunction : public ExpressionElement {
public:
    bool IsBinaryOperator() const override { return true; }
    std::string_view Name() const override { return "BinaryFunction"; }
};

// An infix operator: the node of its code with the next term as right operand; the parser then
// places it by priority.
class OperatorElement : public BinaryFunction {
public:
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser, AAValue* left) override;
    virtual int Code() const = 0;
};

#define PLX_OPERATOR_ELEMENT(ClassName, code)                         \
    class ClassName : public OperatorElement {                        \
    public:                                                           \
        std::unique_ptr<ExpressionElement> Clone() const override {   \
            return std::make_unique<ClassName>();                     \
        }                                                             \
        std::string_view Name() const override { return #ClassName; } \
        int Code() const override { return code; }                    \
    };

PLX_OPERATOR_ELEMENT(AdditionOperator, 132)
PLX_OPERATOR_ELEMENT(MultiplicationOperator, 134)
PLX_OPERATOR_ELEMENT(DivisionOperator, 135)
PLX_OPERATOR_ELEMENT(OrOperator, 136)
PLX_OPERATOR_ELEMENT(AndOperator, 137)
PLX_OPERATOR_ELEMENT(EqualOperator, 139)
PLX_OPERATOR_ELEMENT(NotEqualOperator, 140)
PLX_OPERATOR_ELEMENT(LessOperator, 141)
PLX_OPERATOR_ELEMENT(LessEqualOperator, 142)
PLX_OPERATOR_ELEMENT(GreaterOperator, 143)
PLX_OPERATOR_ELEMENT(GreaterEqualOperator, 144)

#undef PLX_OPERATOR_ELEMENT

// ",": the rest of the text becomes the next argument of the tree so far; ends this expression.
class CommaFunction : public BinaryFunction {
public:
    std::unique_ptr<ExpressionElement> Clone() const override;
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser, AAValue* left) override;
    std::string_view Name() const override { return "CommaFunction"; }
};

// ".name" after a term: the dot operator's node with the tree so far as its first operand, or
// the bare word of an unknown name.
class DotElement : public BinaryFunction {
public:
    explicit DotElement(std::string name) : name_(std::move(name)) {}
    std::unique_ptr<ExpressionElement> Clone() const override;
    bool CanBeParsed() const override { return true; }
    std::unique_ptr<AAValue> Parse2(AgentActionExpressionParser& parser, AAValue* left) override;
    std::string_view Name() const override { return "DotElement"; }

    // A group that follows parsed as one expression; the empty expression when none follows.
    virtual std::unique_ptr<AAValue> Arguments(AgentActionExpressionParser& parser);
    // Reads and drops a group that follows directly.
    virtual void IgnoreArgument(AgentActionExpressionParser& parser);

    std::string const& DotName() const { return name_; }

private:
    std::string name_;
};

}  // namespace plx
