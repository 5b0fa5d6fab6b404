/*
 * Turns typed values into display text. AADotFormat hands itself and its receiver's result type to
 * value_format::FormatByType, and its Format methods evaluate the receiver and pass the text or
 * date on with the format arguments. AAPrecision handles numbers alone and needs no such dispatch.
 */
#include "action/AADotFormat.h"

#include "action/ActionCatalogue.h"
#include "action/FunctionArguments.h"
#include "action/NodeCode.h"
#include "action/ValueFormats.h"
#include "attributes/AttributeType.h"
#include "foundation/DateFormatterUtilities.h"

namespace plx {

// --- format ---

AADotFormat::AADotFormat(std::unique_ptr<AAValue> value, std::unique_ptr<AAValue> format)
    : AABinaryOperator("format", std::move(value), std::move(format),
                       catalogue::PriorityOf(node::kDotFormat)) {}

AAValue* AADotFormat::FormatArgument(int index) const {
    return function_arguments::At(Right(), index);
}

std::string AADotFormat::Value(Node* note, MatchList& context) {
    AAValue* value = Left();
    if (!value) return kFalse;
    // A missing result differs from an empty one: only the missing one falls back to the
    // receiver's own text, while an empty formatted text is returned as it is.
    auto formatted =
        value_format::FormatByType(*this, value->ResultType(note, context), note, context);
    return formatted ? *formatted : value->Value(note, context);
}

// The type is text even when Value passes a number through unchanged, so callers that choose by
// type see a string.
int AADotFormat::ResultType(Node*, MatchList&) const { return AttributeType::kString; }

int AADotFormat::GetNum(Node* note, MatchList& context) { return AAValue::GetNum(note, context); }

// Like the other Format methods, this needs a receiver, which Value has checked before the
// dispatch. A missing format is passed on as null here, where dates, lists and intervals return
// kFalse.
std::string AADotFormat::FormatNumber(Node* note, MatchList& context) {
    // Amounts of money follow the locale chosen for dates; plain numbers the user's own.
    return value_format::FormatNumber(Left()->Value(note, context), FormatArgument(0),
                                      DateFormatterUtilities::Get()->CurrentLocale(), note,
                                      context);
}

std::string AADotFormat::FormatDate(Node* note, MatchList& context) {
    AAValue* format = FormatArgument(0);
    if (!format) return kFalse;
    // The pattern is itself an expression evaluated against the same note, so it can differ from
    // note to note.
    return Left()->GetDate(note, context).AsExportString(format->Value(note, context));
}

std::string AADotFormat::FormatSet(Node* note, MatchList& context) {
    if (!FormatArgument(0)) return kFalse;
    return value_format::FormatList(Left()->Value(note, context), FormatArgument(0), note, context);
}

// The argument only has to be present; its value is not evaluated, because intervals have a single
// form.
std::string AADotFormat::FormatInterval(Node* note, MatchList& context) {
    if (!FormatArgument(0)) return kFalse;
    return value_format::DurationText(Left()->Value(note, context));
}

std::string AADotFormat::FormatColor(Node* note, MatchList& context) {
    return value_format::ColorText(note, Left()->Value(note, context));
}

// --- precision ---

AAPrecision::AAPrecision(std::unique_ptr<AAValue> value, std::unique_ptr<AAValue> decimals)
    : AABinaryOperator("precision", std::move(value), std::move(decimals),
                       catalogue::PriorityOf(node::kPrecision)) {}

std::string AAPrecision::Value(Node* note, MatchList& context) {
    AAValue* value = Left();
    // The type is checked before anything is evaluated, so a receiver of another type gives "0"
    // even if its text looks like a number.
    if (!value || value->ResultType(note, context) != AttributeType::kNumber) return "0";
    double const number = ReadDouble(value->Value(note, context));
    AAValue* decimals = function_arguments::First(Right());
    return value_format::FixedNumber(number, decimals ? decimals->GetNum(note, context) : 2, 0);
}

// The result still counts as a number although Value returns text, unlike the result of format.
int AAPrecision::ResultType(Node*, MatchList&) const { return AttributeType::kNumber; }

int AAPrecision::GetNum(Node* note, MatchList& context) { return AAValue::GetNum(note, context); }

}  // namespace plx
