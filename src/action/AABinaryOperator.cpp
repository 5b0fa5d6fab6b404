#include "action/AABinaryOperator.h"

namespace plx {

AABinaryOperator::AABinaryOperator(std::string operatorText, std::unique_ptr<AAValue> left,
                                   std::unique_ptr<AAValue> right)
    : AAValue(operatorText),
      left_(std::move(left)),
      right_(std::move(right)),
      operatorText_(std::move(operatorText)) {}

AABinaryOperator::~AABinaryOperator() {
    Dispose(std::move(left_));
    Dispose(std::move(right_));
}

void AABinaryOperator::SetLeft(std::unique_ptr<AAValue> node) {
    std::unique_ptr<AAValue> old = std::move(left_);
    left_ = std::move(node);
    Dispose(std::move(old));
}

void AABinaryOperator::SetRight(std::unique_ptr<AAValue> node) {
    std::unique_ptr<AAValue> old = std::move(right_);
    right_ = std::move(node);
    Dispose(std::move(old));
}

}  // namespace plx
