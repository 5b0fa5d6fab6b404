/*
 * Pairs a piece of expression text with the grammar element made from it, and keeps the two in
 * step through copying, assignment and joining. Grammar questions and parsing are passed on to the
 * element, while the number and operator tests look only at the characters. The element is
 * non-null from construction on, so the forwarding methods use it unchecked.
 */
#include "action/ExpressionToken.h"

#include "action/AAValue.h"
#include "action/ExpressionElement.h"

namespace plx {
namespace {

bool IsTokenBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsTokenDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ExpressionToken::ExpressionToken() : ExpressionToken(std::string()) {}

// text_ is declared before element_, so it is set first and Create reads the member; the parameter
// has been moved from by then.
ExpressionToken::ExpressionToken(std::string text)
    : text_(std::move(text)), element_(ExpressionElement::Create(text_)) {}

ExpressionToken::ExpressionToken(ExpressionToken const& other)
    : text_(other.text_), element_(other.element_->Clone()) {}

ExpressionToken& ExpressionToken::operator=(ExpressionToken const& other) {
    if (text_ == other.text_) return *this;
    text_ = other.text_;
    element_ = other.element_->Clone();
    return *this;
}

// Defined here, where ExpressionElement is complete, because deleting through the unique_ptr needs
// the full type.
ExpressionToken::~ExpressionToken() = default;

ExpressionToken ExpressionToken::operator+(std::string const& text) const {
    return ExpressionToken(text_ + text);
}

ExpressionToken ExpressionToken::operator+(ExpressionToken const& other) const {
    return ExpressionToken(text_ + other.text_);
}

std::unique_ptr<AAValue> ExpressionToken::Parse(AgentActionExpressionParser* parser) const {
    if (!parser) return nullptr;
    return element_->Parse(*parser);
}

std::unique_ptr<AAValue> ExpressionToken::Parse2(AgentActionExpressionParser* parser,
                                                 AAValue* left) const {
    if (!parser) return nullptr;
    return element_->Parse2(*parser, left);
}

bool ExpressionToken::CanBeParsed() const { return element_->CanBeParsed(); }

bool ExpressionToken::IsBinaryOperator() const { return element_->IsBinaryOperator(); }

bool ExpressionToken::IsNumber() const { return IsNumber(text_); }

bool ExpressionToken::IsHexNumber() const { return IsHexNumber(text_); }

// Blanks are skipped wherever they stand, and at least one digit is required: "-.5" and "5." pass,
// while "-", "1.2.3" and "5-3" fail.
bool ExpressionToken::IsNumber(std::string_view text) {
    if (text.empty()) return false;
    if (text[0] == '#') return IsHexNumber(text);
    bool minusAllowed = true;
    bool point = false;
    bool digit = false;
    for (char c : text) {
        if (IsTokenBlank(c)) continue;
        if (c == '-' && minusAllowed) {
            minusAllowed = false;
            continue;
        }
        minusAllowed = false;
        if (IsTokenDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// The "#" is optional, so "12" and "face" pass as well as "#12"; a true result alone does not tell
// hexadecimal from decimal.
bool ExpressionToken::IsHexNumber(std::string_view text) {
    bool hashAllowed = true;
    bool digit = false;
    for (char c : text) {
        if (IsTokenBlank(c)) continue;
        if (c == '#' && hashAllowed) {
            hashAllowed = false;
            continue;
        }
        hashAllowed = false;
        bool const hex = IsTokenDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
        digit = true;
    }
    return digit;
}

// The member IsOperator() passes only the first character, so "<=" counts as an operator, and so
// does "-5", which is a number too.
bool ExpressionToken::IsOperator(char c) {
    switch (c) {
        case '!':
        case '&':
        case '*':
        case '+':
        case ',':
        case '-':
        case '/':
        case '<':
        case '=':
        case '>':
        case '`':
        case '|':
        case '~':
            return true;
        default:
            return false;
    }
}

}  // namespace plx
