/*
 * Tests one of six relations between two operands. AABinaryOperator picks the Compute operation
 * from the operand types, and the operations here read both operands in that type and compare them
 * according to relation_, which is set at construction. Strings take a path of their own:
 * ComputeString and TextTruth both go through StringHolds and TextsHold, which compare borrowed
 * views, and they must agree on the answer. The six operator classes at the end add no behaviour
 * beyond their relation, code and operator text.
 */
#include "action/AAComparisons.h"

#include "action/ActionCatalogue.h"
#include "attributes/AttributeType.h"
#include "graphics/PColor.h"
#include "foundation/STimeInterval.h"
#include "foundation/SetList.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"

namespace plx {

using Relation = AAComparison::Relation;

// kComputed tells the base that Value is the one it writes from the Compute operations, so it may
// take number and truth directly from them. A derived class should therefore change those
// operations and leave Value alone.
AAComparison::AAComparison(Relation relation, int code, std::string operatorText,
                           std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AABinaryOperator(std::move(operatorText), std::move(left), std::move(right),
                       catalogue::PriorityOf(code), ValueForm::kComputed),
      relation_(relation) {}

// This is the type an enclosing operator sees. Which comparison runs depends on the operands'
// types, through ArgumentType, and not on this answer.
int AAComparison::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

// Used with doubles, strings and string views alike. If a double is not a number, every relation
// but != is false.
template <class V>
bool AAComparison::Holds(V const& left, V const& right) const {
    switch (relation_) {
        case Relation::kEqual:
            return left == right;
        case Relation::kNotEqual:
            return left != right;
        case Relation::kLess:
            return left < right;
        case Relation::kLessEqual:
            return left <= right;
        case Relation::kGreater:
            return left > right;
        case Relation::kGreaterEqual:
            return left >= right;
    }
    return false;
}

// The left operand is evaluated first. Eval reads a missing operand as 0, so it takes part in the
// comparison as that number. The doubles are compared exactly, without a tolerance.
double AAComparison::Compute(Node* note, MatchList& context) {
    double const left = Eval(Left(), note, context);
    double const right = Eval(Right(), note, context);
    return Holds(left, right) ? 1.0 : 0.0;
}

bool AAComparison::ComputeBoolean(Node* note, MatchList& context) {
    if (relation_ == Relation::kEqual || relation_ == Relation::kNotEqual) {
        // Compares truth and not text, so two different texts that both read as true are equal.
        bool const same = EvalBoolean(Left(), note, context) == EvalBoolean(Right(), note, context);
        return relation_ == Relation::kEqual ? same : !same;
    }
    // ComputeString may also answer "syntax error"; testing for kTrue makes a missing operand
    // false here.
    return ComputeString(note, context) == kTrue;
}

std::int64_t AAComparison::ComputeDate(Node* note, MatchList& context) {
    // A missing operand gives 0 for all six relations, != included.
    if (!Left() || !Right()) return 0;
    STime const left = Left()->GetDate(note, context);
    STime const right = Right()->GetDate(note, context);
    // Equality looks at the day and leaves out the time, so two moments of one day are equal
    // whatever their hours.
    bool const sameDay = left.SameDayAs(right);
    switch (relation_) {
        case Relation::kEqual:
            return sameDay;
        case Relation::kNotEqual:
            return !sameDay;
        case Relation::kLess:
            return !left.IsNever() && left < right;
        case Relation::kLessEqual:
            return sameDay || (!left.IsNever() && left < right);
        case Relation::kGreater:
            return left.IsNever() || left > right;
        case Relation::kGreaterEqual:
            return sameDay || (!left.IsNever() && left > right);
    }
    return 0;
}

std::string AAComparison::ComputeSet(Node* note, MatchList& context) {
    // Sets have no order here: the four orderings are false before either operand is evaluated.
    if (relation_ != Relation::kEqual && relation_ != Relation::kNotEqual) return kFalse;
    std::string leftText, rightText;
    if (!Texts(note, context, leftText, rightText)) return kFalse;
    SetList const left(leftText), right(rightText);
    // Equal sizes and every right item found on the left make the sets equal, as long as a SetList
    // holds no item twice. The order of the items does not count.
    bool same = left.size() == right.size();
    for (std::string const& item : right)
        if (same && !left.Has(item)) same = false;
    // One expression serves both relations. For != the bracket is false, so the answer is kTrue
    // exactly when same is false.
    return same == (relation_ == Relation::kEqual) ? kTrue : kFalse;
}

std::string AAComparison::ComputeList(Node* note, MatchList& context) {
    if (relation_ != Relation::kEqual && relation_ != Relation::kNotEqual) return kFalse;
    std::string left, right;
    if (!Texts(note, context, left, right)) return kFalse;
    // The whole texts are compared, so two lists with the same items in another order differ.
    return Holds(left, right) ? kTrue : kFalse;
}

std::string AAComparison::ComputeColor(Node* note, MatchList& context) {
    if (relation_ != Relation::kEqual && relation_ != Relation::kNotEqual)
        return AABinaryOperator::ComputeColor(note, context);
    std::string leftText, rightText;
    if (!Texts(note, context, leftText, rightText)) return kFalse;
    // Identical texts need no lookup, so they can be equal even without a note.
    bool same = leftText == rightText;
    if (!same) {
        // Without a note there is no colour table: differing texts are neither equal nor not.
        if (!note) return kFalse;
        HypertextFacade const document(note);
        PColor const left = document.TranslateColor(leftText);
        PColor const right = document.TranslateColor(rightText);
        // Full channel values are compared, not the high bytes the channel readers show: 0x8000
        // and 0x80FF both read as 128 but differ here.
        same = left.Red() == right.Red() && left.Green() == right.Green() &&
               left.Blue() == right.Blue();
    }
    return same == (relation_ == Relation::kEqual) ? kTrue : kFalse;
}

std::string AAComparison::ComputeInterval(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return kFalse;
    STimeInterval const a(left), b(right);
    // Equality uses the operators of STimeInterval itself; just the four orderings fall through to
    // the comparison of seconds.
    if (relation_ == Relation::kEqual) return a == b ? kTrue : kFalse;
    if (relation_ == Relation::kNotEqual) return a != b ? kTrue : kFalse;
    return Holds(a.Seconds(), b.Seconds()) ? kTrue : kFalse;
}

// The views may point into the scratch texts, so these have to live until Holds is done. A missing
// operand returns false even for !=, so a caller must look at missing before it trusts the result.
bool AAComparison::TextsHold(Node* note, MatchList& context, bool& missing) {
    std::string leftScratch, rightScratch;
    std::string_view left, right;
    missing = !BorrowedTexts(note, context, leftScratch, rightScratch, left, right);
    // std::string_view compares as unsigned bytes, the shorter of a prefix pair first.
    return !missing && Holds(left, right);
}

bool AAComparison::StringHolds(Node* note, MatchList& context, bool& missing) {
    // Without a note there is no lock to take, and operands that do more than read are evaluated
    // without the hold.
    if (note && OperandsOnlyRead()) {
        // Under the hold, the operands lend the texts of the values themselves.
        ModelHold hold(note->Lock());
        // The result is worked out before hold is destroyed, so no borrowed view is used after the
        // lock is released.
        return TextsHold(note, context, missing);
    }
    return TextsHold(note, context, missing);
}

std::string AAComparison::ComputeString(Node* note, MatchList& context) {
    bool missing = false;
    bool const holds = StringHolds(note, context, missing);
    // Tested first, because holds is false for a missing operand too and would otherwise be
    // written as kFalse.
    if (missing) return kSyntaxError;
    return holds ? kTrue : kFalse;
}

bool AAComparison::TextTruth(Node* note, MatchList& context) {
    // These cases have to match the types for which Value answers ComputeString; a type listed
    // wrongly would give a truth that differs from the written text.
    switch (OperandTypeFor(note, context)) {
        case AttributeType::kString:
        case AttributeType::kFile:
        case AttributeType::kAction:
        case AttributeType::kURL:
        case kNoType: {
            // Where Value answers ComputeString: "syntax error" reads as true.
            bool missing = false;
            bool const holds = StringHolds(note, context, missing);
            return missing || holds;
        }
        default:
            // Other types are answered by their own Compute operations, so the base takes the
            // truth from the text.
            return AABinaryOperator::TextTruth(note, context);
    }
}

// The relation alone decides what is computed; kCode sets the priority and "==" the operator text,
// so the three must be kept in step.
AAEqual::AAEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AAComparison(Relation::kEqual, kCode, "==", std::move(left), std::move(right)) {}

AANotEqual::AANotEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AAComparison(Relation::kNotEqual, kCode, "!=", std::move(left), std::move(right)) {}

AALess::AALess(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AAComparison(Relation::kLess, kCode, "<", std::move(left), std::move(right)) {}

AALessEqual::AALessEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AAComparison(Relation::kLessEqual, kCode, "<=", std::move(left), std::move(right)) {}

AAGreater::AAGreater(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AAComparison(Relation::kGreater, kCode, ">", std::move(left), std::move(right)) {}

AAGreaterEqual::AAGreaterEqual(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right)
    : AAComparison(Relation::kGreaterEqual, kCode, ">=", std::move(left), std::move(right)) {}

}  // namespace plx
