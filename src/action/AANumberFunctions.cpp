/*
 * Four functions that walk their chained arguments and evaluate none until the full count is known
 * to be there. power and between also depend on the note they run for: a missing or hidden note,
 * or the root, gets a fixed answer. distance uses the note to resolve paths to two other notes,
 * and interval only passes it on to its arguments.
 */
#include "action/AANumberFunctions.h"

#include <cmath>

#include "action/ActionCatalogue.h"
#include "action/NodeCode.h"
#include "action/NumberWriting.h"
#include "attributes/AttributeType.h"
#include "foundation/STime.h"
#include "foundation/STimeInterval.h"
#include "model/HTPath.h"
#include "model/Node.h"

namespace plx {
namespace {

// Null is tested first, so callers may use the note freely once this has answered false.
bool IsHiddenOrMissing(Node const* note) { return !note || note->IsHidden(); }

// The centre of a note on its parent's map.
struct Centre {
    double x;
    double y;
};

// Half the size is added to the position: Xpos 2 and Width 4 give x = 4.
Centre CentreOf(Node const* note) {
    return {note->GetDouble("Xpos") + note->GetDouble("Width") * 0.5,
            note->GetDouble("Ypos") + note->GetDouble("Height") * 0.5};
}

}  // namespace

AAPower::AAPower(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("power", std::move(arguments), catalogue::PriorityOf(node::kPower)) {}

std::string AAPower::Value(Node* note, MatchList& context) {
    if (IsHiddenOrMissing(note)) return kFalse;
    AAValue* base = GetArgument();
    AAValue* exponent = base ? base->GetNextArgument() : nullptr;
    // IsRoot relies on the null test above. An exponent implies a base, so testing the exponent
    // covers both arguments.
    if (note->IsRoot() || !exponent) return "0";
    // std::pow sets the edge cases: 0 to the power 0 is 1, and a negative base with a fractional
    // exponent gives not-a-number.
    return FunctionNumberText(
        std::pow(base->GetDouble(note, context), exponent->GetDouble(note, context)));
}

int AAPower::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

AADistance::AADistance(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("distance", std::move(arguments), catalogue::PriorityOf(node::kDistance)) {}

std::string AADistance::Value(Node* note, MatchList& context) {
    AAValue* first = GetArgument();
    AAValue* second = first ? first->GetNextArgument() : nullptr;
    if (!second) return "0";
    // Both paths are resolved from the same note and with the same match list, the first before
    // the second.
    Node const* a = HTPath::Get(note, first->Value(note, context), context);
    Node const* b = HTPath::Get(note, second->Value(note, context), context);
    if (!a || !b) return "0";
    Centre const p = CentreOf(a);
    Centre const q = CentreOf(b);
    // The straight line between the centres: (0, 0) and (3, 4) give 5.
    return FunctionNumberText(std::hypot(p.x - q.x, p.y - q.y));
}

AAInterval::AAInterval(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("interval", std::move(arguments), catalogue::PriorityOf(node::kInterval)) {}

std::string AAInterval::Value(Node* note, MatchList& context) {
    AAValue* start = GetArgument();
    AAValue* end = start ? start->GetNextArgument() : nullptr;
    if (!end) return kFalse;
    STime const from = STime::For(start->Value(note, context));
    STime const to = STime::For(end->Value(note, context));
    // Counted from the first argument to the second, so swapping the arguments changes the sign of
    // the seconds.
    return STimeInterval(to.SecondsSince(from)).ToString();
}

AABetween::AABetween(std::unique_ptr<AAValue> arguments)
    : AAUnaryOperator("between", std::move(arguments), catalogue::PriorityOf(node::kBetween)) {}

std::string AABetween::Value(Node* note, MatchList& context) {
    if (IsHiddenOrMissing(note) || note->IsRoot()) return kFalse;
    AAValue* value = GetArgument();
    AAValue* low = value ? value->GetNextArgument() : nullptr;
    AAValue* high = low ? low->GetNextArgument() : nullptr;
    if (!high) return kFalse;
    bool inside = false;
    // The first argument's type alone decides how all three are read and whether the upper bound
    // belongs to the range.
    switch (value->ResultType(note, context)) {
        case AttributeType::kDate: {
            STime const v = value->GetDate(note, context);
            // Both bounds are included, written with "<" alone: not before the low date, and the
            // high date not before the value.
            inside = !(v < low->GetDate(note, context)) && !(high->GetDate(note, context) < v);
            break;
        }
        case AttributeType::kNumber: {
            int const v = value->GetNum(note, context);
            // The upper bound is excluded: with bounds 1 and 5, 1 is inside and 5 is not. The
            // comparison is between ints.
            inside = low->GetNum(note, context) <= v && v < high->GetNum(note, context);
            break;
        }
        default: {
            std::string const v = value->Value(note, context);
            // Texts compare character by character, so "10" comes before "9". The upper bound is
            // again excluded, and it is not evaluated when the lower test fails.
            inside = low->Value(note, context) <= v && v < high->Value(note, context);
            break;
        }
    }
    return inside ? kTrue : kFalse;
}

int AABetween::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

}  // namespace plx
