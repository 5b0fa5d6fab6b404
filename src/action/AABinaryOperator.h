#pragma once

// The base of the infix operators and of the dot functions with an argument: a left and a right
// operand, either of which may be missing while the parser builds the tree.

#include <memory>
#include <string>

#include "action/AAValue.h"

namespace plx {

class AABinaryOperator : public AAValue {
public:
    AABinaryOperator(std::string operatorText, std::unique_ptr<AAValue> left,
                     std::unique_ptr<AAValue> right);
    ~AABinaryOperator() override;

    AAValue* Left() const override { return left_.get(); }
    AAValue* Right() const override { return right_.get(); }
    void SetLeft(std::unique_ptr<AAValue> node) override;
    void SetRight(std::unique_ptr<AAValue> node) override;
    std::unique_ptr<AAValue> TakeRight() override { return std::move(right_); }

    std::string OperatorText() const { return operatorText_; }

private:
    std::unique_ptr<AAValue> left_;
    std::unique_ptr<AAValue> right_;
    std::string operatorText_;
};

}  // namespace plx
