/*
 * Parses an expression's text once into an element, then evaluates that element for a note through
 * an exporter built for each call.
 */
#include "export/ExpressionExportCode.h"

#include "export/ExportElement.h"
#include "export/ExportTemplate.h"
#include "export/HTMLExporter.h"
#include "model/Node.h"

namespace plx {

std::unique_ptr<AATemplateValue::ExportCode> ExpressionExportCode::Make(std::string const& text) {
    std::unique_ptr<ExportElement> element = ExportElement::FromString(text);
    if (!element) return nullptr;
    return std::make_unique<ExpressionExportCode>(std::move(element));
}

ExpressionExportCode::ExpressionExportCode(std::unique_ptr<ExportElement> element)
    : element_(std::move(element)) {}

ExpressionExportCode::~ExpressionExportCode() = default;

std::string ExpressionExportCode::ValueFor(Node* note) const {
    HTMLExporter exporter(note->GetHypertext());
    // Null when the note has no template. Declared after the exporter, whose address the template
    // receives, so it is destroyed first.
    std::unique_ptr<ExportTemplate> const exportTemplate = exporter.ExportTemplateFor(note);
    return element_->ExportValue(note, exportTemplate.get());
}

}  // namespace plx
