/*
 * Writes its first argument after passing it through a transformer. ExportValue fetches and
 * expands the argument, then calls Transform; the derived filters differ only in the transformer
 * they hand to the constructor.
 */
#include "export/MarkupFilter.h"

namespace plx {

MarkupFilter::MarkupFilter(std::string name, std::string argumentText)
    : MarkupFilter(std::move(name), std::move(argumentText), std::make_unique<Transformer>()) {}

MarkupFilter::MarkupFilter(std::string name, std::string argumentText,
                           std::unique_ptr<Transformer> transform)
    : MarkupExportElement(std::move(name), std::move(argumentText)),
      transform_(std::move(transform)) {}

MarkupFilter::~MarkupFilter() = default;

// Any output counts as true, even the word "false"; only empty text is false.
bool MarkupFilter::Eval(Node const* note, ExportTemplate const* exportTemplate) const {
    return !ExportValue(note, exportTemplate).empty();
}

std::string MarkupFilter::ExportValue(Node const* note,
                                      ExportTemplate const* exportTemplate) const {
    return Transform(GetArgument(note, exportTemplate));
}

void MarkupFilter::SetTransform(std::unique_ptr<Transformer> transform) {
    transform_ = std::move(transform);
}

// The split came before expansion, so commas written by a code stay in the text. For "a,b" only
// "a" is used.
std::string MarkupFilter::GetArgument(Node const* note,
                                      ExportTemplate const* exportTemplate) const {
    if (Arguments().empty()) return {};
    return EvaluateArgument(Arguments().at(0), note, exportTemplate);
}

// SetTransform may install null, hence the test.
std::string MarkupFilter::Transform(std::string const& text) const {
    return transform_ ? (*transform_)(text) : text;
}

MarkupFilterLowercase::~MarkupFilterLowercase() = default;
MarkupFilterUppercase::~MarkupFilterUppercase() = default;
MarkupFilterCapitalize::~MarkupFilterCapitalize() = default;
MarkupFilterFirstWord::~MarkupFilterFirstWord() = default;
MarkupFilterLastWord::~MarkupFilterLastWord() = default;

}  // namespace plx
