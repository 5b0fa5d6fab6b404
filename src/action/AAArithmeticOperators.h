#pragma once

// "+", "-", "*" and "/". Numbers compute as doubles (a zero divisor gives an infinity or
// not-a-number); texts join ("a" + "b"), hyphenate ("a-b"), repeat ("ab" * 3) or slash ("a/b");
// dates move by a duration or subtract into a count of days; sets and lists unite and subtract;
// intervals compute on their seconds.

#include <memory>

#include "action/AABinaryOperator.h"

namespace plx {

class AAPlus : public AABinaryOperator {
public:
    static constexpr int kCode = 132;
    AAPlus(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);

    double Compute(Node* note, MatchList& context) override;
    bool ComputeBoolean(Node* note, MatchList& context) override;
    // The left date moved by the right operand (an interval, or a text such as "3 weeks").
    std::int64_t ComputeDate(Node* note, MatchList& context) override;
    std::string ComputeSet(Node* note, MatchList& context) override;
    std::string ComputeList(Node* note, MatchList& context) override;
    std::string ComputeInterval(Node* note, MatchList& context) override;
};

class AAMinus : public AABinaryOperator {
public:
    static constexpr int kCode = 133;
    AAMinus(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);

    double Compute(Node* note, MatchList& context) override;
    // Days between two dates, or the left date moved back by a duration.
    std::int64_t ComputeDate(Node* note, MatchList& context) override;
    std::string ComputeSet(Node* note, MatchList& context) override;
    std::string ComputeList(Node* note, MatchList& context) override;
    std::string ComputeInterval(Node* note, MatchList& context) override;
    std::string ComputeString(Node* note, MatchList& context) override;
};

class AAMultiply : public AABinaryOperator {
public:
    static constexpr int kCode = 134;
    // Repeated texts are cut at this many bytes, so that a document cannot ask for gigabytes.
    static constexpr size_t kMaxRepeated = 1024 * 1024;

    AAMultiply(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);

    double Compute(Node* note, MatchList& context) override;
    std::string ComputeInterval(Node* note, MatchList& context) override;
    // A text repeated by the count the other operand gives ("ab" * 3 and 3 * "ab").
    std::string ComputeString(Node* note, MatchList& context) override;

protected:
    // The count of an operand that is itself a product comes from the texts its value was made
    // of, not from evaluating it again: each level of a chain would otherwise evaluate the one
    // below twice, and a chain of products would take time exponential in its length.
    std::string ComputeStringAndNumber(Node* note, MatchList& context,
                                       std::optional<double>* number) override;
};

class AADivide : public AABinaryOperator {
public:
    static constexpr int kCode = 135;
    AADivide(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);

    double Compute(Node* note, MatchList& context) override;
    std::string ComputeInterval(Node* note, MatchList& context) override;
    std::string ComputeString(Node* note, MatchList& context) override;
};

}  // namespace plx
