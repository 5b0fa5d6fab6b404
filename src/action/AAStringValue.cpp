/*
 * Evaluates the leaves of an expression that hold a word. A bare word is looked up at each
 * evaluation, in the context and in the note's document, while a quoted text skips both lookups.
 * Number literals and dates keep what they have parsed, so repeated evaluation does not read the
 * text again.
 */
#include "action/AAStringValue.h"

#include "action/AABinaryOperator.h"
#include "action/ExpressionToken.h"
#include "action/MatchList.h"
#include "attributes/Attribute.h"
#include "model/Node.h"

namespace plx {

// The base gets a copy before the text is moved from, and attribute_ is built from text_, which
// must stay declared before it.
AAStringValue::AAStringValue(std::string text)
    : AAValue(text), text_(std::move(text)), attribute_(text_) {}

AAStringValue::AAStringValue(ExpressionToken const& token) : AAStringValue(token.AsString()) {}

bool AAStringValue::NamesAttribute(Node const* note) const {
    return note && attribute_.IsDeclaredFor(note);
}

std::string AAStringValue::Value(Node* note, MatchList& context) {
    if (context.HasBinding(text_)) return context.Lookup(text_);
    if (NamesAttribute(note)) return note->GetString(AttributeFor(note));
    return text_;
}

int AAStringValue::ResultType(Node* note, MatchList& context) const {
    if (NamesAttribute(note)) return AttributeFor(note)->GetType();
    if (context.HasBinding(text_)) return context.Type(text_);
    return 0;
}

STime AAStringValue::GetDate(Node* note, MatchList& context) {
    // An attribute's date comes straight from the note and bypasses the cache, so it follows the
    // note being evaluated.
    if (NamesAttribute(note)) return note->GetDate(text_);
    if (Cache().IsCached()) return Cache().Get();
    STime date = STime::For(Value(note, context));
    Cache().Set(date);
    return date;
}

int AANumber::ResultType(Node*, MatchList&) const { return 2; }

double AANumber::AsOperandNumber(Node* note, MatchList& context) {
    // A variable or attribute may be named like the literal, so this is checked at each call,
    // before the kept number is used.
    if (context.HasBinding(text_) || NamesAttribute(note))
        return AAStringValue::AsOperandNumber(note, context);
    // One flag records that the text was examined, the other whether its number may be kept; a
    // text that fails the test is not examined again.
    if (!operandRead_) {
        operandKept_ = AABinaryOperator::ReadsWithoutDates(text_);
        if (operandKept_) operand_ = AABinaryOperator::OperandNumber(text_);
        operandRead_ = true;
    }
    return operandKept_ ? operand_ : AAStringValue::AsOperandNumber(note, context);
}

int AANumber::GetNum(Node*, MatchList&) {
    if (parsed_) return number_;
    if (text_.empty()) return 0;
    number_ = NumberFor(text_);
    parsed_ = true;
    return number_;
}

int AABoolean::ResultType(Node*, MatchList&) const { return 4; }

AAQuotedStringValue::AAQuotedStringValue(ExpressionToken const& token, char quote)
    : AAStringValue(token), quote_(quote) {}

std::string AAQuotedStringValue::Value(Node*, MatchList&) { return text_; }

int AAQuotedStringValue::ResultType(Node*, MatchList&) const { return 0; }

STime AAQuotedStringValue::GetDate(Node*, MatchList&) {
    if (Cache().IsCached()) return Cache().Get();
    STime date = STime::For(text_);
    Cache().Set(date);
    return date;
}

}  // namespace plx
