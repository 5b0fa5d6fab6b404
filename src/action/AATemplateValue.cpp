#include "action/AATemplateValue.h"

#include "action/ExpressionToken.h"
#include "foundation/Parser.h"

namespace plx {
namespace {

// The export code's value for the note with the template in force for it.
// STAND-IN: replaced by ExportElement::ExportValue
std::string ExportCodeValue(std::string const&, Node*) { return {}; }

}  // namespace

AATemplateValue::AATemplateValue(ExpressionToken const& token)
    : AAValue(token), code_(token.AsString()) {}

std::string AATemplateValue::Value(Node* note, MatchList&) {
    return Parser::TrimQuotes(GetFor(note));
}

std::string AATemplateValue::GetFor(Node* note) {
    if (code_.empty() || !note) return {};
    std::string value = Parser::Trim(ExportCodeValue(code_, note));
    if (value == "false") value.clear();
    if (value.empty()) return {};
    std::string quoted(1, '"');
    quoted += EscapeQuotes(value);
    quoted += '"';
    return quoted;
}

std::string AATemplateValue::EscapeQuotes(std::string const& text) const {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '"' || c == '\'') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace plx
