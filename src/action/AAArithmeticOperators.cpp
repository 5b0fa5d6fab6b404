/*
 * Computes the four arithmetic operators, with a separate method for each kind of result an
 * operator supports: number, boolean, date, set, list, interval or text. Interval results of all
 * four go through IntervalOf, and dates moved by plus or minus go through MovedDate.
 * Multiplication of text is the involved case: it repeats one operand, and nested products hand
 * their text and number up together so that a chain need not be evaluated again at each level.
 */
#include "action/AAArithmeticOperators.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "action/AAParenthetical.h"
#include "action/ActionCatalogue.h"
#include "attributes/AttributeType.h"
#include "foundation/ArgList.h"
#include "foundation/STimeInterval.h"
#include "foundation/SetList.h"

namespace plx {
namespace {

// Both operands read as durations and combined by their seconds; empty when one is missing.
std::string IntervalOf(AABinaryOperator& op, Node* note, MatchList& context,
                       std::function<double(double, double)> const& combine) {
    // All four operators combine plain seconds, including the right operand of a product or
    // quotient: 60 and 30 seconds give 90, 30, 1800 or 2 seconds for plus, minus, times and
    // divide.
    if (!op.Left() || !op.Right()) return {};
    STimeInterval const left(op.Left()->Value(note, context));
    STimeInterval const right(op.Right()->Value(note, context));
    return STimeInterval(combine(left.Seconds(), right.Seconds())).ToString();
}

// A moment of the left operand's date moved by the right operand, in seconds since 1970; sign
// "-" moves it back.
std::int64_t MovedDate(AABinaryOperator& op, Node* note, MatchList& context, char sign) {
    // Both operands are used unchecked here, so callers must have made sure that neither is
    // missing.
    std::string const amount = op.Right()->Value(note, context);
    STime const date = op.Left()->GetDate(note, context);
    if (op.Right()->ResultType(note, context) == AttributeType::kInterval) {
        // An interval shifts the date by its exact seconds: 90 seconds with sign "-" takes 90 from
        // the date's count.
        double const seconds = STimeInterval(amount).Seconds();
        return AABinaryOperator::CutToInt64(date.SecondsSince1970() +
                                            (sign == '-' ? -seconds : seconds));
    }
    // Any other amount stays text for the date to interpret, so moving back means putting a minus
    // in front: "3 days" becomes "-3 days".
    STime const moved = date.Add(sign == '-' ? "-" + amount : amount);
    return AABinaryOperator::CutToInt64(moved.SecondsSince1970());
}

}  // namespace

// --- + ---

AAPlus::AAPlus(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AABinaryOperator("+", std::move(left), std::move(right), catalogue::PriorityOf(kCode),
                       ValueForm::kComputed) {}

double AAPlus::Compute(Node* note, MatchList& context) {
    // The left value is taken in a statement of its own because C++ does not fix the order in
    // which the operands of + are evaluated, and both use the same context.
    double const left = Eval(Left(), note, context);
    return left + Eval(Right(), note, context);
}

bool AAPlus::ComputeBoolean(Node* note, MatchList& context) {
    // If the left side is true, the right one is not evaluated at all.
    return EvalBoolean(Left(), note, context) || EvalBoolean(Right(), note, context);
}

std::int64_t AAPlus::ComputeDate(Node* note, MatchList& context) {
    // MovedDate needs both operands; without them the result is 0, the start of 1970.
    if (!Left() || !Right()) return 0;
    return MovedDate(*this, note, context, '+');
}

std::string AAPlus::ComputeSet(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return {};
    SetList set(left);
    set.Add(right);
    return set.ToString();
}

std::string AAPlus::ComputeList(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return {};
    ArgList list(left);
    list.Add(right);
    return list.ToString();
}

std::string AAPlus::ComputeInterval(Node* note, MatchList& context) {
    return IntervalOf(*this, note, context, std::plus<double>());
}

// --- - ---

AAMinus::AAMinus(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AABinaryOperator("-", std::move(left), std::move(right), catalogue::PriorityOf(kCode),
                       ValueForm::kComputed) {}

double AAMinus::Compute(Node* note, MatchList& context) {
    double const left = Eval(Left(), note, context);
    return left - Eval(Right(), note, context);
}

// Has two meanings: a difference, when the result is numeric or the right side is itself a date,
// and otherwise the left date moved back by the right side. Differences are rounded to the nearest
// whole number, halves away from zero.
std::int64_t AAMinus::ComputeDate(Node* note, MatchList& context) {
    int const own = ResultType(note, context);
    if (own == AttributeType::kNumber || own == AttributeType::kUnsigned)
        return CutToInt64(std::round(Compute(note, context)));
    if (!Left() || !Right()) return 0;
    // The interval type is tested first, so an interval whose text could also pass for a date
    // still moves the left date.
    if (Right()->ResultType(note, context) != AttributeType::kInterval &&
        STime::CanBeDate(Right()->Value(note, context)))
        return CutToInt64(std::round(Compute(note, context)));
    return MovedDate(*this, note, context, '-');
}

std::string AAMinus::ComputeSet(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return {};
    SetList set(left);
    set.Remove(right);
    return set.ToString();
}

std::string AAMinus::ComputeList(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return {};
    ArgList list(left);
    // The right side is split and its items removed one by one, so an item that appears there
    // twice is passed to RemoveOne twice.
    for (std::string const& item : ArgList(right)) list.RemoveOne(item);
    return list.ToString();
}

std::string AAMinus::ComputeInterval(Node* note, MatchList& context) {
    return IntervalOf(*this, note, context, std::minus<double>());
}

// Text cannot be subtracted, so the operands are joined again around the sign: "well" and "known"
// give "well-known". A missing operand gives the error text, where sets and lists give an empty
// one.
std::string AAMinus::ComputeString(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return kSyntaxError;
    return left + "-" + right;
}

// --- * ---

AAMultiply::AAMultiply(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AABinaryOperator("*", std::move(left), std::move(right), catalogue::PriorityOf(kCode),
                       ValueForm::kComputed) {}

double AAMultiply::Compute(Node* note, MatchList& context) {
    double const left = Eval(Left(), note, context);
    return left * Eval(Right(), note, context);
}

std::string AAMultiply::ComputeInterval(Node* note, MatchList& context) {
    return IntervalOf(*this, note, context, std::multiplies<double>());
}

std::string AAMultiply::ComputeString(Node* note, MatchList& context) {
    return ComputeStringAndNumber(note, context, nullptr);
}

namespace {

// An operand's text; for a product or a group (what chains are made of), also the number its
// GetNum would give, read from the same texts.
std::string OperandText(AAValue* operand, Node* note, MatchList& context,
                        std::optional<double>& number) {
    // Taking text and number from one evaluation matters in chains. Asking a nested product for
    // each separately could double the work at every level, up to 1024 evaluations of the
    // innermost operand for ten levels.
    if (auto* product = dynamic_cast<AAMultiply*>(operand))
        return product->ValueAndNumber(note, context, &number);
    std::string text = operand->Value(note, context);
    if (auto* group = dynamic_cast<AAParenthetical*>(operand))
        number = group->NumberFor(text);
    else
        number.reset();
    return text;
}

}  // namespace

// Fills number, when asked for, before the early returns on empty texts, so a nested product
// reports its number in those cases too. With a missing operand it is left unset.
std::string AAMultiply::ComputeStringAndNumber(Node* note, MatchList& context,
                                               std::optional<double>* number) {
    if (!Left() || !Right()) return kSyntaxError;
    std::optional<double> leftNumber, rightNumber;
    std::string const left = OperandText(Left(), note, context, leftNumber);
    std::string const right = OperandText(Right(), note, context, rightNumber);
    // What Compute reads from the same texts.
    if (number) *number = OperandNumber(left) * OperandNumber(right);
    // An empty operand leaves the other one as it is, without any repeating.
    if (left.empty()) return right;
    if (right.empty()) return left;
    // The left side is tried as the count first: 3 times "ab" repeats the right text to "ababab".
    // GetNum is asked only when OperandText supplied no number.
    int count = leftNumber ? CutToInt(*leftNumber) : Left()->GetNum(note, context);
    std::string const* piece = &right;
    // A left count of 0 swaps the roles, so "ab" times 3 also gives "ababab".
    if (count == 0) {
        count = rightNumber ? CutToInt(*rightNumber) : Right()->GetNum(note, context);
        piece = &left;
    }
    // With no count on either side the texts are joined, "ab" and "cd" giving "abcd". A negative
    // count gives empty text.
    if (count == 0) return left + right;
    std::string result;
    if (count < 0 || piece->empty()) return result;
    // Keeps the result within kMaxRepeated bytes. Dividing the limit by the piece's size avoids
    // multiplying count by size, which could overflow; a piece longer than the limit is repeated
    // zero times.
    size_t const times = std::min<size_t>(static_cast<size_t>(count), kMaxRepeated / piece->size());
    result.reserve(times * piece->size());
    for (size_t i = 0; i < times; ++i) result += *piece;
    return result;
}

// --- / ---

AADivide::AADivide(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AABinaryOperator("/", std::move(left), std::move(right), catalogue::PriorityOf(kCode),
                       ValueForm::kComputed) {}

// The division is done in floating point, so 1 / 2 gives 0.5.
double AADivide::Compute(Node* note, MatchList& context) {
    double const left = Eval(Left(), note, context);
    return left / Eval(Right(), note, context);
}

std::string AADivide::ComputeInterval(Node* note, MatchList& context) {
    return IntervalOf(*this, note, context, std::divides<double>());
}

// As with minus, text operands are joined around the sign, so "and" and "or" give "and/or".
std::string AADivide::ComputeString(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return kSyntaxError;
    return left + "/" + right;
}

}  // namespace plx
