#pragma once

// The base of the infix operators and of the dot functions with an argument: a left and a right
// operand, either of which may be missing while the parser builds the tree.
//
// What an infix operator computes is chosen at each evaluation from its operands' result types
// (ArgumentType, the operand-type rule): Value dispatches to one of the Compute operations, which
// the operators override. A missing operand makes the node invalid and its value "syntax error".
//
// For the function classes (dot operators and functions with two operands):
// - OperandType(left, right) is the operand-type rule on two result types, for code that has the
//   types without an operator node; ArgumentType applies it to this node's operands.
// - Eval / OperandNumber read an operand (or a text) as the operators read numbers: quotes off,
//   a date as days since "never", "#" and hexadecimal digits, else the leading decimal number.
// - EvalBoolean reads an operand's text as a truth value.
// - Numbers are written with OperatorNumberText / FunctionNumberText (action/NumberWriting.h).
// - A dot operator overrides Value (and ResultType, IsValid where it differs) and passes the
//   priority of its catalogue row to the constructor (catalogue::PriorityOf).
// During one evaluation the operand types and validity of a node are worked out once per note,
// so that long operator chains are evaluated in time proportional to their length.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "action/AAValue.h"

namespace plx {

class AABinaryOperator : public AAValue {
public:
    static constexpr char const* kSyntaxError = "syntax error";

    // Whose Value the node answers: its own (dot operators and the like), or the one
    // ValueAndNumber writes (the infix operators), whose number and truth are then read as
    // computed instead of written out and read back.
    enum class ValueForm { kOwn, kComputed };

    AABinaryOperator(std::string operatorText, std::unique_ptr<AAValue> left,
                     std::unique_ptr<AAValue> right, int priority = kDefaultPriority,
                     ValueForm form = ValueForm::kOwn);
    ~AABinaryOperator() override;

    // The operator's value: the Compute operation of the operand type, written as text.
    std::string Value(Node* note, MatchList& context) override;
    // Both operands present and valid.
    bool IsValid(Node const* note) const override;
    // The left operand's message, else the right one's, else the node's own.
    std::string Error() const override;
    // Compute() cut toward zero to a 32-bit integer, whatever the operand types.
    int GetNum(Node* note, MatchList& context) override;
    double AsOperandNumber(Node* note, MatchList& context) override;
    bool AsTruth(Node* note, MatchList& context) override;
    // Value, and where it comes free with it, what Compute would give for the same operand texts
    // (else no number; not asked for when `number` is null): a caller that needs both need not
    // evaluate the operands again.
    std::string ValueAndNumber(Node* note, MatchList& context, std::optional<double>* number);
    // The operand type (the comparisons answer boolean).
    int ResultType(Node* note, MatchList& context) const override;
    // An infix operator over operands that only read (worked out once, on first use).
    bool ReadsOnly() const override;
    int Priority() const override { return priority_; }

    AAValue* Left() const override { return left_.get(); }
    AAValue* Right() const override { return right_.get(); }
    void SetLeft(std::unique_ptr<AAValue> node) override;
    void SetRight(std::unique_ptr<AAValue> node) override;
    std::unique_ptr<AAValue> TakeRight() override { return std::move(right_); }

    // The operand-type rule applied to this node's operands; untyped when it is not valid.
    virtual int ArgumentType(Node* note, MatchList& context) const;
    // One operand read as a number (0 when it is missing): its AsOperandNumber.
    virtual double Eval(AAValue* operand, Node* note, MatchList& context);
    // One operand read as a truth value (false when it is missing): its AsTruth.
    virtual bool EvalBoolean(AAValue* operand, Node* note, MatchList& context);

    // The operations by operand type. Defaults: 0, false, 0, empty, empty; colour, interval and
    // string join the two texts, left first ("syntax error" when an operand is missing).
    virtual double Compute(Node* note, MatchList& context);
    virtual bool ComputeBoolean(Node* note, MatchList& context);
    // A moment as seconds since 1970, a count of days, or 1 and 0 for a truth value.
    virtual std::int64_t ComputeDate(Node* note, MatchList& context);
    virtual std::string ComputeSet(Node* note, MatchList& context);
    virtual std::string ComputeList(Node* note, MatchList& context);
    virtual std::string ComputeColor(Node* note, MatchList& context);
    virtual std::string ComputeInterval(Node* note, MatchList& context);
    virtual std::string ComputeString(Node* note, MatchList& context);

    std::string OperatorText() const { return operatorText_; }

    // The operand-type rule: the type an operator works in for operands of these result types.
    static int OperandType(int left, int right);
    // A text read as the operators read a number operand.
    static double OperandNumber(std::string const& text);
    // Whether OperandNumber reads the text (its quotes off) without the date reader, whose
    // answers follow the clock and the region: "#" and hexadecimal digits, or blanks, digits and
    // points with a "-" in front.
    static bool ReadsWithoutDates(std::string_view text);
    // A double cut toward zero into the range of the integer type (not-a-number is 0).
    static std::int64_t CutToInt64(double value);
    static int CutToInt(double value);

protected:
    // Both operands' texts, left first; false (and "syntax error" in joined) when one is missing.
    bool Texts(Node* note, MatchList& context, std::string& left, std::string& right);
    // Both operands' texts, left first, borrowed where they can be (AAValue::TextFor) and written
    // into the scratch texts where not; false when an operand is missing. When both operands
    // only read, the caller holds the note's model lock across this and its use of the texts
    // (CompareTexts), so that values are borrowed rather than copied.
    bool BorrowedTexts(Node* note, MatchList& context, std::string& leftScratch,
                       std::string& rightScratch, std::string_view& left, std::string_view& right);
    // Both operands only read (AAValue::ReadsOnly).
    bool OperandsOnlyRead() const;
    // The two texts joined, left first; "syntax error" when an operand is missing.
    std::string Joined(Node* note, MatchList& context);
    // The note's model lock is not held yet and the operator only reads: the evaluation takes
    // it once, at the top.
    bool NeedsOneHold(Node const* note) const;
    // AsTruth for the operand types whose value is written as text: the truth of that text. A
    // node that knows it without writing the text overrides it, with the same answers.
    virtual bool TextTruth(Node* note, MatchList& context);
    // ArgumentType, worked out once per note during one evaluation.
    int OperandTypeFor(Node* note, MatchList& context) const;
    // ComputeString, and the number Compute would give where it comes free (default: none).
    // The number is wanted only when `number` is not null.
    virtual std::string ComputeStringAndNumber(Node* note, MatchList& context,
                                               std::optional<double>* number);

private:
    std::unique_ptr<AAValue> left_;
    std::unique_ptr<AAValue> right_;
    std::string operatorText_;
    int priority_;
    ValueForm form_;
    // What one evaluation learnt about this node for one note.
    mutable std::uint64_t validEpoch_ = 0;
    mutable Node const* validNote_ = nullptr;
    mutable bool valid_ = false;
    mutable std::uint64_t typeEpoch_ = 0;
    mutable Node const* typeNote_ = nullptr;
    mutable int type_ = kNoType;
    // ReadsOnly, once known (the tree is complete by the time it is evaluated).
    enum class Reading : std::uint8_t { kUnknown, kOnly, kMore };
    mutable Reading reading_ = Reading::kUnknown;
};

}  // namespace plx
