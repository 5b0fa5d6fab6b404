/*
 * Writes a value in a form that suits its type. Value takes the type from the first argument, lets
 * WhatKind judge the text when that type is none or string, and passes itself and the type to
 * value_format::FormatByType. The Format methods evaluate the first argument themselves, so they
 * don't depend on the text Value looked at.
 */
#include "action/AAFormat.h"

#include "action/ActionCatalogue.h"
#include "action/FunctionArguments.h"
#include "action/NodeCode.h"
#include "action/ValueFormats.h"
#include "attributes/AttributeType.h"
#include "graphics/PColor.h"
#include "platform/core/Ascii.h"

namespace plx {

AAFormat::AAFormat(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("format", std::move(argument), catalogue::PriorityOf(node::kFormat)) {}

AAValue* AAFormat::ArgumentGiven(int index) const {
    return function_arguments::At(GetArgument(), index);
}

std::string AAFormat::Value(Node* note, MatchList& context) {
    AAValue* value = ArgumentGiven(0);
    if (!value) return kFalse;
    int type = value->ResultType(note, context);
    if (type == kNoType || type == AttributeType::kString)
        type = WhatKind(note, value->Value(note, context), context);
    return value_format::FormatByType(*this, type, note, context).value_or(kFalse);
}

// The order of tests matters: a semicolon wins over everything else, and colour literals are tried
// before letters are taken as a sign of a date. Apart from colours, "3.5e-2" is a number, since
// its minus follows an e; "2016-05-01" has no type, since its first minus follows a 6; "5 May" is
// a date because of the M.
int AAFormat::WhatKind(Node*, std::string const& text, MatchList&) {
    if (text.find(';') != std::string::npos) return AttributeType::kList;
    PColor literal;
    if (PColor::FromString(text, literal)) return AttributeType::kColor;
    bool point = false;
    bool exponent = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char const c = text[i];
        // A lowercase e may be an exponent, so one is let through; a second makes the text a date.
        if (c == 'e') {
            if (exponent) return AttributeType::kDate;
            exponent = true;
        } else if (ascii::IsAlpha(c)) {
            return AttributeType::kDate;
        } else if (c == '.') {
            if (point) return kNoType;
            point = true;
        } else if (c == '-') {
            if (i != 0 && text[i - 1] != 'e') return kNoType;
        }
    }
    // Characters not tested above, such as spaces and commas, don't stop a text from counting as a
    // number.
    return AttributeType::kNumber;
}

std::string AAFormat::FormatNumber(Node* note, MatchList& context) {
    AAValue* value = ArgumentGiven(0);
    if (!value) return {};
    // Money too is written in the user's own locale.
    return value_format::FormatNumber(value->Value(note, context), ArgumentGiven(1),
                                      icu::Locale::getDefault(), note, context);
}

std::string AAFormat::FormatDate(Node* note, MatchList& context) {
    AAValue* format = ArgumentGiven(1);
    if (!format) return kFalse;
    // Argument 0 is used unchecked here and in the methods below; Value has already returned if it
    // is missing.
    return ArgumentGiven(0)->GetDate(note, context).AsExportString(format->Value(note, context));
}

std::string AAFormat::FormatSet(Node* note, MatchList& context) {
    if (!ArgumentGiven(1)) return kFalse;
    return value_format::FormatList(ArgumentGiven(0)->Value(note, context), ArgumentGiven(1), note,
                                    context);
}

std::string AAFormat::FormatInterval(Node* note, MatchList& context) {
    AAValue* format = ArgumentGiven(1);
    if (!format) return kFalse;
    (void)format->Value(note, context);
    // The format must be present and is evaluated, but the text written comes from the value
    // alone.
    return value_format::DurationText(ArgumentGiven(0)->Value(note, context));
}

std::string AAFormat::FormatColor(Node* note, MatchList& context) {
    return value_format::ColorText(note, ArgumentGiven(0)->Value(note, context));
}

}  // namespace plx
