#pragma once

// The six comparisons. Numbers compare as numbers and answer "1" or "0"; texts compare byte for
// byte (so "10" is before "9"); dates compare by day for equality, with "never" before every
// date; colours compare by their channels through the document's colour table; sets compare as
// sets, lists as texts, intervals by their seconds; truth values compare as truth for "==".
// Every other answer is the truth text. The six share one base that knows which of the six
// relations it tests.

#include <memory>

#include "action/AABinaryOperator.h"

namespace plx {

class AAComparison : public AABinaryOperator {
public:
    enum class Relation { kEqual, kNotEqual, kLess, kLessEqual, kGreater, kGreaterEqual };

    AAComparison(Relation relation, int code, std::string operatorText,
                 std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);

    // Boolean, whatever the operands.
    int ResultType(Node* note, MatchList& context) const override;

    double Compute(Node* note, MatchList& context) override;
    // "==" compares the truth of both operands and "!=" is its negation; the orderings compare
    // the texts.
    bool ComputeBoolean(Node* note, MatchList& context) override;
    std::int64_t ComputeDate(Node* note, MatchList& context) override;
    std::string ComputeSet(Node* note, MatchList& context) override;
    std::string ComputeList(Node* note, MatchList& context) override;
    std::string ComputeColor(Node* note, MatchList& context) override;
    std::string ComputeInterval(Node* note, MatchList& context) override;
    std::string ComputeString(Node* note, MatchList& context) override;

    Relation GetRelation() const { return relation_; }

protected:
    // Texts compared without writing the answer out.
    bool TextTruth(Node* note, MatchList& context) override;

private:
    // Whether the relation holds between two values that order.
    template <class V>
    bool Holds(V const& left, V const& right) const;
    // ComputeString's answer; false when an operand is missing.
    bool TextsHold(Node* note, MatchList& context, bool& missing);
    // TextsHold, with the note's model lock held across it where both operands only read.
    bool StringHolds(Node* note, MatchList& context, bool& missing);

    Relation relation_;
};

class AAEqual : public AAComparison {
public:
    static constexpr int kCode = 139;
    AAEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);
};

class AANotEqual : public AAComparison {
public:
    static constexpr int kCode = 140;
    AANotEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);
};

class AALess : public AAComparison {
public:
    static constexpr int kCode = 141;
    AALess(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);
};

class AALessEqual : public AAComparison {
public:
    static constexpr int kCode = 142;
    AALessEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);
};

class AAGreater : public AAComparison {
public:
    static constexpr int kCode = 143;
    AAGreater(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);
};

class AAGreaterEqual : public AAComparison {
public:
    static constexpr int kCode = 144;
    AAGreaterEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right);
};

}  // namespace plx
