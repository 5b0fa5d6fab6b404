/*
 * Each operator is written once per kind of value: numbers are tested against 0, truth values go
 * through EvalBoolean, dates turn that truth into 1 or 0, and sets and lists share the text form.
 * In the text form "|" passes on an operand's text, while "&" goes back to ComputeBoolean.
 */
#include "action/AALogicalOperators.h"

#include "action/ActionCatalogue.h"
#include "action/LogicalResult.h"

namespace plx {

// --- | ---

AAOr::AAOr(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AABinaryOperator("|", std::move(left), std::move(right), catalogue::PriorityOf(kCode),
                       ValueForm::kComputed) {}

double AAOr::Compute(Node* note, MatchList& context) {
    // Not-a-number is not 0, so it counts as true.
    if (Eval(Left(), note, context) != 0.0) return 1.0;
    // Reduced to 1 or 0, so 0 | 5 is 1 and not 5.
    return Eval(Right(), note, context) != 0.0 ? 1.0 : 0.0;
}

bool AAOr::ComputeBoolean(Node* note, MatchList& context) {
    return EvalBoolean(Left(), note, context) || EvalBoolean(Right(), note, context);
}

// The answer is a truth value carried as an integer, not a point in time.
std::int64_t AAOr::ComputeDate(Node* note, MatchList& context) {
    return ComputeBoolean(note, context) ? 1 : 0;
}

std::string AAOr::ComputeString(Node* note, MatchList& context) {
    // Both operands must exist before either is evaluated, so a missing right one is a syntax
    // error even if the left one is true.
    if (!Left() || !Right()) return kSyntaxError;
    std::string left = Left()->Value(note, context);
    // The left text is kept so that it is evaluated once and returned just as it was tested. When
    // it is not true the right text is returned untested, so two false operands give the right
    // one's text.
    if (LogicalResult(left).IsTrue()) return left;
    return Right()->Value(note, context);
}

std::string AAOr::ComputeSet(Node* note, MatchList& context) {
    return ComputeString(note, context);
}

std::string AAOr::ComputeList(Node* note, MatchList& context) {
    return ComputeString(note, context);
}

// --- & ---

AAAnd::AAAnd(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AABinaryOperator("&", std::move(left), std::move(right), catalogue::PriorityOf(kCode),
                       ValueForm::kComputed) {}

double AAAnd::Compute(Node* note, MatchList& context) {
    // Not-a-number differs from 0, so it counts as true here too and the right operand is
    // evaluated.
    if (Eval(Left(), note, context) == 0.0) return 0.0;
    return Eval(Right(), note, context) != 0.0 ? 1.0 : 0.0;
}

bool AAAnd::ComputeBoolean(Node* note, MatchList& context) {
    return EvalBoolean(Left(), note, context) && EvalBoolean(Right(), note, context);
}

std::int64_t AAAnd::ComputeDate(Node* note, MatchList& context) {
    return ComputeBoolean(note, context) ? 1 : 0;
}

std::string AAAnd::ComputeString(Node* note, MatchList& context) {
    if (!Left() || !Right()) return kSyntaxError;
    return ComputeBoolean(note, context) ? kTrue : kFalse;
}

std::string AAAnd::ComputeSet(Node* note, MatchList& context) {
    return ComputeString(note, context);
}

std::string AAAnd::ComputeList(Node* note, MatchList& context) {
    return ComputeString(note, context);
}

}  // namespace plx
