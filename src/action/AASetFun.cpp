/*
 * Computes counts and extremes over the items of a list. The operand is evaluated to text and
 * split into an ArgList; for an extreme, KindOf then decides whether the items compare as numbers,
 * dates or texts, and Compute picks the winner by that kind. The dotted forms share this code and
 * pass their own name, code and second operand.
 */
#include "action/AASetFun.h"

#include "action/ActionCatalogue.h"
#include "action/MatchList.h"
#include "attributes/AttributeType.h"
#include "foundation/STime.h"
#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx {
namespace {

std::string Trimmed(std::string const& text) { return std::string(ascii::TrimBlanks(text)); }

}  // namespace

// --- AASetFun ---

AASetFun::AASetFun(std::string name, int code, std::unique_ptr<AAValue> list,
                   std::unique_ptr<AAValue> second)
    : AAUnaryOperator(std::move(name), std::move(list), catalogue::PriorityOf(code)),
      second_(std::move(second)) {}

// second_ is held outside the argument chain, so it has to be handed to Dispose here.
AASetFun::~AASetFun() { Dispose(std::move(second_)); }

int AASetFun::ResultType(Node*, MatchList&) const { return AttributeType::kList; }

bool AASetFun::IsNumeric(std::string const& text) const { return TextIsNumeric(Trimmed(text)); }

ArgList AASetFun::Compute(ArgList const& items, int) { return items; }

// An empty list passes, which makes KindOf call it a list of numbers.
bool AASetFun::IsNumeric(ArgList const& items) const {
    for (std::string const& item : items)
        if (!IsNumeric(item)) return false;
    return true;
}

bool AASetFun::IsDate(ArgList const& items) const {
    for (std::string const& item : items)
        if (!IsDate(item)) return false;
    return true;
}

// "never" and "0" are accepted as they stand. Any other text needs a colon and must read as a time
// other than second 0 of 1970, so a day without a time of day is not taken for a date.
bool AASetFun::IsDate(std::string const& item) const {
    std::string const text = Trimmed(item);
    if (text == "never" || text == "0") return true;
    return text.find(':') != std::string::npos && STime::For(text).SecondsSince1970() != 0;
}

int AASetFun::KindOf(ArgList const& items) const {
    // The order matters: a list of "0" alone passes both tests and counts as numbers, while a "0"
    // among dates fails the number test and leaves the list a date list.
    if (IsNumeric(items)) return AttributeType::kNumber;
    if (IsDate(items)) return AttributeType::kDate;
    return kNoType;
}

// --- count ---

AACount::AACount(std::unique_ptr<AAValue> list) : AACount("count", 68, std::move(list), nullptr) {}

AACount::AACount(std::string name, int code, std::unique_ptr<AAValue> list,
                 std::unique_ptr<AAValue> second)
    : AASetFun(std::move(name), code, std::move(list), std::move(second)) {}

std::string AACount::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return "0";
    return number_text::FormatInt(ArgList(GetArgument()->Value(note, context)).size());
}

int AACount::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

AADotCount::AADotCount(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> second)
    : AACount(".count", 117, std::move(list), std::move(second)) {}

// --- max and min ---

AAMax::AAMax(std::unique_ptr<AAValue> list)
    : AAMax("max", 69, std::move(list), nullptr, Extreme::kLargest) {}

AAMax::AAMax(std::string name, int code, std::unique_ptr<AAValue> list,
             std::unique_ptr<AAValue> second, Extreme extreme)
    : AASetFun(std::move(name), code, std::move(list), std::move(second)), extreme_(extreme) {}

std::string AAMax::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    ArgList const items(GetArgument()->Value(note, context));
    // Taking the first item relies on Compute returning exactly one, even for an empty list.
    return Compute(items, KindOf(items)).at(0);
}

int AAMax::ResultType(Node* note, MatchList&) const {
    if (!GetArgument()) return kNoType;
    // The type depends on the items, so the operand is evaluated in full here. It gets a match
    // list of its own, so that asking for the type adds no matches to the caller's.
    MatchList fresh;
    return KindOf(ArgList(GetArgument()->Value(note, fresh)));
}

ArgList AAMax::Compute(ArgList const& items, int type) {
    ArgList result;
    if (items.empty()) {
        // Value reaches this with the number kind, so the extreme of an empty list is "0"; the
        // empty text is for a caller that passes no type.
        result.push_back(type == kNoType ? "" : "0");
        return result;
    }
    // Strictly beyond the best so far, so that the first of equal items wins.
    auto beyond = [&](int candidate, int best) {
        std::string const& a = items[candidate];
        std::string const& b = items[best];
        bool const larger = extreme_ == Extreme::kLargest;
        if (type == AttributeType::kNumber) {
            double const x = ReadDouble(a);
            double const y = ReadDouble(b);
            return larger ? x > y : x < y;
        }
        if (type == AttributeType::kDate) {
            STime const x = STime::For(Trimmed(a));
            STime const y = STime::For(Trimmed(b));
            return larger ? x > y : x < y;
        }
        // Texts compare by bytes and untrimmed. One word among numbers is enough to come here: of
        // "9", "10" and "x" the smallest is "10", because "1" sorts before "9".
        return larger ? a > b : a < b;
    };
    int best = 0;
    for (int i = 1; i < items.size(); ++i)
        if (beyond(i, best)) best = i;
    // The item is returned as written, not reformatted: of "3", "7" and "7.0" the largest is "7",
    // since "7.0" does not beat it.
    result.push_back(items[best]);
    return result;
}

AAMin::AAMin(std::unique_ptr<AAValue> list)
    : AAMax("max", 70, std::move(list), nullptr, Extreme::kSmallest) {}

AADotMax::AADotMax(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> second)
    : AAMax(".max", 115, std::move(list), std::move(second), Extreme::kLargest) {}

AADotMin::AADotMin(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> second)
    : AAMax(".min", 116, std::move(list), std::move(second), Extreme::kSmallest) {}

}  // namespace plx
