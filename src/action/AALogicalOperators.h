#pragma once

// "|" and "&". For numbers they answer 1 or 0; for truth values and dates they combine truth;
// for texts, sets and lists "|" answers the first true operand's own text and "&" answers true
// when both are true. The right operand is not evaluated when the left one decides.

#include <memory>

#include "action/AABinaryOperator.h"

namespace plx {

class AAOr : public AABinaryOperator {
public:
    static constexpr int kCode = 136;
    AAOr(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);

    double Compute(Node* note, MatchList& context) override;
    bool ComputeBoolean(Node* note, MatchList& context) override;
    std::int64_t ComputeDate(Node* note, MatchList& context) override;
    std::string ComputeSet(Node* note, MatchList& context) override;
    std::string ComputeList(Node* note, MatchList& context) override;
    std::string ComputeString(Node* note, MatchList& context) override;
};

class AAAnd : public AABinaryOperator {
public:
    static constexpr int kCode = 137;
    AAAnd(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);

    double Compute(Node* note, MatchList& context) override;
    bool ComputeBoolean(Node* note, MatchList& context) override;
    std::int64_t ComputeDate(Node* note, MatchList& context) override;
    std::string ComputeSet(Node* note, MatchList& context) override;
    std::string ComputeList(Node* note, MatchList& context) override;
    std::string ComputeString(Node* note, MatchList& context) override;
};

}  // namespace plx
