#pragma once

// The base of the functions and prefix operators: one argument, with any further arguments on
// its chain. Its right operand, for the parser, is the argument.

#include <memory>
#include <string>

#include "action/AAValue.h"

namespace plx {

class AAUnaryOperator : public AAValue {
public:
    AAUnaryOperator(std::string operatorText, std::unique_ptr<AAValue> argument);
    ~AAUnaryOperator() override;

    // The argument's value; the false text without one.
    std::string Value(Node* note, MatchList& context) override;
    AAValue* Right() const override { return argument_.get(); }
    AAValue* GetArgument() const override { return argument_.get(); }
    void SetLeft(std::unique_ptr<AAValue> node) override { SetArgument(std::move(node)); }
    void SetRight(std::unique_ptr<AAValue> node) override { SetArgument(std::move(node)); }
    std::unique_ptr<AAValue> TakeRight() override { return std::move(argument_); }

    // The note itself for an empty path, else the note the path designates from it, or null.
    virtual Node* TargetNode(std::string const& path, Node* note, MatchList& context) const;

    std::string OperatorText() const { return operatorText_; }

private:
    void SetArgument(std::unique_ptr<AAValue> node);

    std::string operatorText_;
    std::unique_ptr<AAValue> argument_;
};

}  // namespace plx
