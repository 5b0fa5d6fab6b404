#include "action/AATemplateValue.h"

#include "action/ExpressionToken.h"
#include "export/ExportElement.h"
#include "export/ExportTemplate.h"
#include "export/HTMLExporter.h"
#include "foundation/Parser.h"
#include "model/Node.h"

namespace plx {
namespace {

// The element's value for the note with the template in force for it.
std::string ExportCodeValue(ExportElement const* element, Node* note) {
    HTMLExporter exporter(note->GetHypertext());
    std::unique_ptr<ExportTemplate> const exportTemplate = exporter.ExportTemplateFor(note);
    return element->ExportValue(note, exportTemplate.get());
}

}  // namespace

AATemplateValue::AATemplateValue(ExpressionToken const& token)
    : AAValue(token), code_(token.AsString()), element_(ExportElement::FromString(code_)) {}

AATemplateValue::~AATemplateValue() = default;

std::string AATemplateValue::Value(Node* note, MatchList&) {
    return Parser::TrimQuotes(GetFor(note));
}

std::string AATemplateValue::GetFor(Node* note) {
    if (!element_ || !note) return {};
    std::string value = Parser::Trim(ExportCodeValue(element_.get(), note));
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
