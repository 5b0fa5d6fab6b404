/*
 * Turns an export code inside an expression into text through a maker function held in one shared
 * slot. The constructor asks the maker once and keeps the parsed code. Each evaluation goes
 * through GetFor, which trims, escapes and quotes, and Value then takes the outer quotes off
 * again.
 */
#include "action/AATemplateValue.h"

#include "action/ExpressionToken.h"
#include "foundation/Parser.h"
#include "model/Node.h"

namespace plx {
namespace {

AATemplateValue::ExportCodeMaker& InstalledMaker() {
    // Built on first use, so the slot exists however early a caller installs or asks for a maker.
    static AATemplateValue::ExportCodeMaker maker;
    return maker;
}

std::unique_ptr<AATemplateValue::ExportCode> MakeExportCode(std::string const& text) {
    AATemplateValue::ExportCodeMaker const& maker = InstalledMaker();
    return maker ? maker(text) : nullptr;
}

}  // namespace

void AATemplateValue::InstallExportCodes(ExportCodeMaker maker) {
    InstalledMaker() = std::move(maker);
}

// code_ is declared before element_, so it is filled when the maker reads it. A maker installed
// later does not reach this object.
AATemplateValue::AATemplateValue(ExpressionToken const& token)
    : AAValue(token), code_(token.AsString()), element_(MakeExportCode(code_)) {}

AATemplateValue::~AATemplateValue() = default;

std::string AATemplateValue::Value(Node* note, MatchList&) {
    return Parser::TrimQuotes(GetFor(note));
}

std::string AATemplateValue::GetFor(Node* note) {
    if (!element_ || !note) return {};
    std::string value = Parser::Trim(element_->ValueFor(note));
    if (value == "false") value.clear();
    if (value.empty()) return {};
    // The text it's comes out as "it\'s", outer quotes included.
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
