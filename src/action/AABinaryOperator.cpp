/*
 * Evaluates an operator over two operands: the types of the operands choose one operand type, and
 * that type chooses which of the virtual Compute methods runs and how its answer is written as
 * text. Value, AsOperandNumber and AsTruth are three ways into the same dispatch, and the last two
 * must agree with reading the text Value returns. The outermost call opens an epoch, within which
 * each node remembers its validity and operand type for a note. An operator that only reads values
 * also takes the note's model lock once, around the whole evaluation. Derived operators override
 * the Compute methods for the types they support, and the defaults at the end serve the rest.
 */
#include "action/AABinaryOperator.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "action/NumberWriting.h"
#include "attributes/AttributeType.h"
#include "foundation/Parser.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx {
namespace {

using T = AttributeType;

// One evaluation: the outermost operator's Value (or type question) opens it, and nodes remember
// their validity and operand type for a note only within it. Numbers are unique process-wide so
// that a tree evaluated later, on any thread, never reads an old answer.
std::atomic<std::uint64_t> nextEpoch{1};
// Read several times per operator and note: in the program's own libraries, loaded with it, the
// thread's copy is found at a fixed offset instead of through a call per read.
[[gnu::tls_model("initial-exec")]] thread_local std::uint64_t activeEpoch = 0;

// Only the outermost scope on a thread owns the epoch. In (a + b) * c the product draws a number,
// and the sum's scope finds it set and leaves it alone, both on entry and on exit.
class EpochScope {
public:
    EpochScope() : owner_(activeEpoch == 0) {
        // Relaxed order is enough, because only the uniqueness of the number matters and it
        // publishes no other data. Counting starts at 1, which leaves 0 to mean that no evaluation
        // is running.
        if (owner_) activeEpoch = nextEpoch.fetch_add(1, std::memory_order_relaxed);
    }
    ~EpochScope() {
        if (owner_) activeEpoch = 0;
    }
    EpochScope(EpochScope const&) = delete;
    EpochScope& operator=(EpochScope const&) = delete;

private:
    bool owner_;
};

bool IsNumberType(int type) { return type == T::kNumber || type == T::kUnsigned; }

// Whether OperatorNumberText writes the number with every digit and without an exponent, so
// that it reads back as itself: whole numbers below 10^15, and multiples of 1/256 below 10^7
// (at most 7 digits before the point and 8 after it).
bool ReadsBackAsItself(double number) {
    double const size = std::fabs(number);
    if (size < 1e15 && number == std::trunc(number)) return true;
    // 2.5 * 256 is 640, a whole number, so 2.5 passes; 0.1 * 256 is 25.6, so 0.1 does not.
    // Infinities and not-a-number fail the size tests.
    double const scaled = number * 256;
    return size < 1e7 && scaled == std::trunc(scaled);
}

}  // namespace

// The base class is built first and copies the operator text; only afterwards is the parameter
// moved into operatorText_.
AABinaryOperator::AABinaryOperator(std::string operatorText, std::unique_ptr<AAValue> left,
                                   std::unique_ptr<AAValue> right, int priority, ValueForm form)
    : AAValue(operatorText),
      left_(std::move(left)),
      right_(std::move(right)),
      operatorText_(std::move(operatorText)),
      priority_(priority),
      form_(form) {}

AABinaryOperator::~AABinaryOperator() {
    Dispose(std::move(left_));
    Dispose(std::move(right_));
}

void AABinaryOperator::SetLeft(std::unique_ptr<AAValue> node) {
    // Whether the operator only reads depends on its operands, so the remembered answer is dropped
    // with the old one. The new node is in place before the old is disposed of.
    reading_ = Reading::kUnknown;
    std::unique_ptr<AAValue> old = std::move(left_);
    left_ = std::move(node);
    Dispose(std::move(old));
}

void AABinaryOperator::SetRight(std::unique_ptr<AAValue> node) {
    reading_ = Reading::kUnknown;
    std::unique_ptr<AAValue> old = std::move(right_);
    right_ = std::move(node);
    Dispose(std::move(old));
}

// --- Types and validity ---

int AABinaryOperator::OperandType(int left, int right) {
    // The order of the tests matters, and the result is not symmetric. A boolean on the left wins
    // over everything; a date on the left with a text on the right is a date, while a text on the
    // left with a date on the right is a text. A number with a date on its right has no common
    // type.
    if (left == T::kBoolean) return T::kBoolean;
    if (left == right) return left;
    if (left == kNoType) return right;
    if (left == T::kDate || left == T::kList || left == T::kSet) return left;
    if (IsNumberType(left)) {
        if (IsNumberType(right) || right == kNoType) return left;
        if (right == T::kBoolean) return T::kBoolean;
        if (right == T::kInterval) return T::kInterval;
        if (right == T::kString) return T::kString;
        return kNoType;
    }
    // Numbers on the left have returned by now, so this handles only a number on the right: an
    // interval or a text keeps its own type, and the other types left have nothing in common with
    // a number.
    if (IsNumberType(right)) {
        if (left == T::kInterval) return T::kInterval;
        if (left == T::kString) return T::kString;
        return kNoType;
    }
    if (left == T::kString) {
        switch (right) {
            case T::kDate:
            case T::kSet:
            case T::kList:
            case T::kBoolean:
            case kNoType:
                return T::kString;
            case T::kInterval:
                return T::kInterval;
            default:
                return kNoType;
        }
    }
    // Two intervals were already settled by the test for equal types.
    if (left == T::kInterval) return right == T::kString ? T::kInterval : kNoType;
    if (left == T::kColor || left == T::kFile || left == T::kAction || left == T::kURL ||
        left == T::kFont)
        return right == kNoType ? left : kNoType;
    return kNoType;
}

bool AABinaryOperator::IsValid(Node const* note) const {
    // The remembered answer counts only for the same note in the same epoch; outside an evaluation
    // the operands are asked every time. Without this, each level of a nested expression would
    // walk its whole subtree again.
    if (activeEpoch != 0 && validEpoch_ == activeEpoch && validNote_ == note) return valid_;
    bool const valid = left_ && right_ && left_->IsValid(note) && right_->IsValid(note);
    if (activeEpoch != 0) {
        validEpoch_ = activeEpoch;
        validNote_ = note;
        valid_ = valid;
    }
    return valid;
}

// The left operand's error comes first, then whatever the right one reports, even if empty. The
// operator's own error is used only when both operands are missing.
std::string AABinaryOperator::Error() const {
    if (left_ && !left_->Error().empty()) return left_->Error();
    if (right_) return right_->Error();
    if (!left_) return AAValue::Error();
    return {};
}

int AABinaryOperator::ArgumentType(Node* note, MatchList& context) const {
    // A missing operand makes the operator invalid, so this test also guards the two dereferences
    // below.
    if (!IsValid(note)) return kNoType;
    return OperandType(left_->ResultType(note, context), right_->ResultType(note, context));
}

int AABinaryOperator::OperandTypeFor(Node* note, MatchList& context) const {
    // Called outside an evaluation, this scope is the outermost, and the remembered type lapses as
    // soon as the call returns.
    EpochScope epoch;
    if (typeEpoch_ == activeEpoch && typeNote_ == note) return type_;
    int const type = ArgumentType(note, context);
    typeEpoch_ = activeEpoch;
    typeNote_ = note;
    type_ = type;
    return type;
}

// The result has the type of the operands unless a derived operator says otherwise.
int AABinaryOperator::ResultType(Node* note, MatchList& context) const {
    return OperandTypeFor(note, context);
}

// --- Dispatch ---

bool AABinaryOperator::NeedsOneHold(Node const* note) const {
    // Every read of a value takes the note's model lock: an operator over reads alone takes it
    // once for all of them (and their texts may then be borrowed).
    return note && !note->Lock().HeldByCurrentThread() && ReadsOnly();
}

std::string AABinaryOperator::Value(Node* note, MatchList& context) {
    return ValueAndNumber(note, context, nullptr);
}

// Returns the text and, where the caller passes a place for it, the number the text was made from.
// An empty optional afterwards means that no number is known, not that it is zero.
std::string AABinaryOperator::ValueAndNumber(Node* note, MatchList& context,
                                             std::optional<double>* number) {
    // The second call finds the lock held by this thread, so NeedsOneHold is then false and the
    // recursion stops after one level.
    if (NeedsOneHold(note)) {
        ModelHold hold(note->Lock());
        return ValueAndNumber(note, context, number);
    }
    if (number) number->reset();
    EpochScope epoch;
    switch (OperandTypeFor(note, context)) {
        case T::kNumber:
        case T::kUnsigned: {
            double const computed = Compute(note, context);
            // The number is handed over before it is written, so it keeps digits that the text may
            // drop.
            if (number) *number = computed;
            return OperatorNumberText(computed);
        }
        case T::kString:
        case T::kFile:
        case T::kAction:
        case T::kURL:
        case kNoType:
            // Operators with an invalid operand arrive here as well, since their type is kNoType.
            return ComputeStringAndNumber(note, context, number);
        case T::kColor:
            return ComputeColor(note, context);
        case T::kBoolean:
            return ComputeBoolean(note, context) ? kTrue : kFalse;
        case T::kDate: {
            std::int64_t const days = ComputeDate(note, context);
            // An operator can work on dates and yet answer a boolean. A count of 3 then reads as
            // true and 0 as false; otherwise the count itself is written, as "3".
            if (ResultType(note, context) == T::kBoolean) return days != 0 ? kTrue : kFalse;
            return number_text::FormatInt(days);
        }
        case T::kSet:
            return ComputeSet(note, context);
        case T::kList:
            return ComputeList(note, context);
        case T::kInterval:
            return ComputeInterval(note, context);
        // Two fonts, for example, share the type kFont, which has no case above.
        default:
            return kFalse;
    }
}

// Goes straight to Compute whatever the operand type is, so an operator without a Compute of its
// own gives 0.
int AABinaryOperator::GetNum(Node* note, MatchList& context) {
    return CutToInt(Compute(note, context));
}

// Ignores the number, which ValueAndNumber has already emptied. An operator that learns a number
// while making its text overrides this to pass it on.
std::string AABinaryOperator::ComputeStringAndNumber(Node* note, MatchList& context,
                                                     std::optional<double>*) {
    return ComputeString(note, context);
}

// --- Reading operands ---

bool AABinaryOperator::ReadsWithoutDates(std::string_view text) {
    // As STime::IsDate decides before it asks the date reader.
    for (size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        if (ascii::IsSpace(c) || ascii::IsDigit(c) || c == '.') continue;
        if (i == 0 && c == '-') continue;
        return i == 0 && c == '#';
    }
    return true;
}

// Reads a text as a number: one matching pair of quotes is dropped, "#" introduces hexadecimal
// digits, a date counts as its days since STime::Never(), and an empty text is 0.
double AABinaryOperator::OperandNumber(std::string const& text) {
    std::string_view plain = text;
    if (plain.size() >= 2 && (plain.front() == '"' || plain.front() == '\'') &&
        plain.back() == plain.front())
        plain = plain.substr(1, plain.size() - 2);
    // Most operands are plain numbers: read in place.
    if (ReadsWithoutDates(plain)) {
        if (plain.empty()) return 0.0;
        // The cast to unsigned keeps the result from being negative.
        if (plain[0] == '#') return static_cast<unsigned>(ReadHex(plain.substr(1)));
        return ReadDouble(plain);
    }
    // Starts again from the full text, because the quotes taken off above only served the quick
    // test. The date test has to come before the number is read, or a date would be cut to its
    // leading digits.
    std::string const inner = Parser::TrimQuotes(text);
    if (STime::IsDate(inner)) return STime::For(inner).DaysSince(STime::Never());
    if (inner.empty()) return 0.0;
    if (inner[0] == '#') return static_cast<unsigned>(ReadHex(std::string_view(inner).substr(1)));
    return ReadDouble(inner);
}

double AABinaryOperator::Eval(AAValue* operand, Node* note, MatchList& context) {
    if (!operand) return 0.0;
    return operand->AsOperandNumber(note, context);
}

bool AABinaryOperator::EvalBoolean(AAValue* operand, Node* note, MatchList& context) {
    if (!operand) return false;
    return operand->AsTruth(note, context);
}

// Gives the number that reading Value's text would give, but skips the text where that changes
// nothing.
double AABinaryOperator::AsOperandNumber(Node* note, MatchList& context) {
    if (form_ == ValueForm::kOwn) return AAValue::AsOperandNumber(note, context);
    if (NeedsOneHold(note)) {
        ModelHold hold(note->Lock());
        return AsOperandNumber(note, context);
    }
    EpochScope epoch;
    int const type = OperandTypeFor(note, context);
    if (type != T::kNumber && type != T::kUnsigned)
        return OperandNumber(ValueAndNumber(note, context, nullptr));
    double const computed = Compute(note, context);
    // Writing a number can round it, and an outer operator has to see the rounded one. 2.5 is
    // returned directly; 0.1 takes the way through its text.
    if (ReadsBackAsItself(computed)) return computed;
    return OperandNumber(OperatorNumberText(computed));
}

bool AABinaryOperator::AsTruth(Node* note, MatchList& context) {
    if (form_ == ValueForm::kOwn) return AAValue::AsTruth(note, context);
    if (NeedsOneHold(note)) {
        ModelHold hold(note->Lock());
        return AsTruth(note, context);
    }
    EpochScope epoch;
    switch (OperandTypeFor(note, context)) {
        case T::kNumber:
        case T::kUnsigned: {
            // Written out, only 0 reads as false ("-0" and "nan" are true).
            double const computed = Compute(note, context);
            return computed != 0.0 || std::signbit(computed);
        }
        case T::kBoolean:
            return ComputeBoolean(note, context);
        default:
            return TextTruth(note, context);
    }
}

// The fallback for types whose truth is not known without their text: the value is written out and
// judged as a text.
bool AABinaryOperator::TextTruth(Node* note, MatchList& context) {
    return LogicalResult(ValueAndNumber(note, context, nullptr)).IsTrue();
}

// Cuts toward zero, so -2.7 gives -2. Converting a double outside the integer's range is undefined
// in C++, which is why the limits and not-a-number are handled before the cast.
std::int64_t AABinaryOperator::CutToInt64(double value) {
    if (std::isnan(value)) return 0;
    // The largest doubles below the limits of the integer type.
    constexpr double kHigh = 9223372036854774784.0;
    if (value >= kHigh) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kHigh) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// The same for int, whose limits a double holds exactly: 3e9 gives 2147483647, and not-a-number
// gives 0.
int AABinaryOperator::CutToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The left operand is evaluated before the right, which matters when evaluating one has effects
// the other can see. With an operand missing, neither is evaluated and the strings stay untouched.
bool AABinaryOperator::Texts(Node* note, MatchList& context, std::string& left,
                             std::string& right) {
    if (!left_ || !right_) return false;
    left = left_->Value(note, context);
    right = right_->Value(note, context);
    return true;
}

// Worked out once and kept until an operand is replaced. An operator whose form is not kComputed
// counts as doing more than reading, whatever its operands are.
bool AABinaryOperator::ReadsOnly() const {
    if (reading_ == Reading::kUnknown)
        reading_ =
            form_ == ValueForm::kComputed && OperandsOnlyRead() ? Reading::kOnly : Reading::kMore;
    return reading_ == Reading::kOnly;
}

bool AABinaryOperator::OperandsOnlyRead() const {
    return left_ && right_ && left_->ReadsOnly() && right_->ReadsOnly();
}

// Like Texts, but without copying where an operand can lend its text. The views may point into the
// two scratch strings or into a note's value, so they are good only while the scratches are
// unchanged and the lock is held.
bool AABinaryOperator::BorrowedTexts(Node* note, MatchList& context, std::string& leftScratch,
                                     std::string& rightScratch, std::string_view& left,
                                     std::string_view& right) {
    if (!left_ || !right_) return false;
    left = left_->TextFor(note, context, leftScratch);
    // The right operand might replace the value the left text was borrowed from: keep a copy.
    if (!right_->ReadsOnly() && left.data() != leftScratch.data()) {
        // The copy is built as a separate string before the assignment, so it is sound even if the
        // view points somewhere inside leftScratch.
        leftScratch = std::string(left);
        left = leftScratch;
    }
    right = right_->TextFor(note, context, rightScratch);
    return true;
}

std::string AABinaryOperator::Joined(Node* note, MatchList& context) {
    std::string left, right;
    if (!Texts(note, context, left, right)) return kSyntaxError;
    return left + right;
}

// --- Defaults ---

double AABinaryOperator::Compute(Node*, MatchList&) { return 0.0; }

// What an operator answers for a type it does not override. AAMinus declares no ComputeBoolean, so
// a subtraction with a boolean on the left is false.
bool AABinaryOperator::ComputeBoolean(Node*, MatchList&) { return false; }

std::int64_t AABinaryOperator::ComputeDate(Node*, MatchList&) { return 0; }

// AADivide declares neither this nor ComputeList, so dividing two sets or two lists gives an empty
// text.
std::string AABinaryOperator::ComputeSet(Node*, MatchList&) { return {}; }

std::string AABinaryOperator::ComputeList(Node*, MatchList&) { return {}; }

std::string AABinaryOperator::ComputeColor(Node* note, MatchList& context) {
    return Joined(note, context);
}

std::string AABinaryOperator::ComputeInterval(Node* note, MatchList& context) {
    return Joined(note, context);
}

// AAPlus relies on this default for texts: "a" + "b" gives "ab".
std::string AABinaryOperator::ComputeString(Node* note, MatchList& context) {
    return Joined(note, context);
}

}  // namespace plx
