/*
 * Writes one of two clause lists, by a test made at each export. The constructor parses the
 * argument, the clauses come later through AddTrueClause and AddFalseClause, and both export
 * methods get their list from Chosen, so page text and attributed text branch by the same rule.
 */
#include "export/MarkupIf.h"

namespace plx {

MarkupIf::MarkupIf(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    ParseArgument();
}

MarkupIf::~MarkupIf() = default;

std::vector<std::unique_ptr<ExportElement>> const& MarkupIf::Chosen(
    Node const* note, ExportTemplate const* exportTemplate) const {
    return Eval(note, exportTemplate) ? trueClauses_ : falseClauses_;
}

std::string MarkupIf::ExportValue(Node const* note, ExportTemplate const* exportTemplate) const {
    std::string value;
    // Clauses are joined in the order they were added; an empty list, as for a conditional without
    // a false clause, gives an empty string.
    for (auto const& clause : Chosen(note, exportTemplate))
        value += clause->ExportValue(note, exportTemplate);
    return value;
}

platform::AttributedString MarkupIf::NSExportValue(Node const* note,
                                                   ExportTemplate const* exportTemplate) const {
    platform::AttributedString value;
    for (auto const& clause : Chosen(note, exportTemplate))
        value.Append(clause->NSExportValue(note, exportTemplate));
    return value;
}

void MarkupIf::AddTrueClause(std::unique_ptr<ExportElement> clause) {
    // A null clause is dropped here because the export loops dereference each entry unchecked.
    if (clause) trueClauses_.push_back(std::move(clause));
}

void MarkupIf::AddFalseClause(std::unique_ptr<ExportElement> clause) {
    if (clause) falseClauses_.push_back(std::move(clause));
}

MarkupElse::MarkupElse(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {}
MarkupElse::~MarkupElse() = default;

MarkupEndif::MarkupEndif(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {}
MarkupEndif::~MarkupEndif() = default;

}  // namespace plx
