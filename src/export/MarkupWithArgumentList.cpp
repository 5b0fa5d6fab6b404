#include "export/MarkupWithArgumentList.h"

#include <memory>

#include "export/ExportElementParser.h"
#include "export/LiteralElement.h"

namespace plx {

MarkupWithArgumentList::MarkupWithArgumentList(std::string name, std::string argumentText)
    : MarkupExportElement(std::move(name), std::move(argumentText)) {
    Children().clear();
    // Arguments nest as deep as conditionals may; deeper, an argument stays literal text.
    ExportElementParser::StNesting nesting;
    for (std::string const& argument : Arguments()) {
        if (nesting.TooDeep()) {
            Add(std::make_unique<LiteralElement>(argument));
            continue;
        }
        std::unique_ptr<ExportElement> fragment = FromString(argument);
        // An argument that yields nothing still holds its place, so later ones keep their index.
        Add(fragment ? std::move(fragment) : std::make_unique<ExportElement>());
    }
}

std::string MarkupWithArgumentList::ExportValue(Node const* note,
                                                ExportTemplate const* exportTemplate) const {
    return Eval(note, exportTemplate) ? kTrue : kFalse;
}

std::string MarkupWithArgumentList::ArgumentValue(int index, Node const* note,
                                                  ExportTemplate const* exportTemplate) const {
    if (index < 0 || index >= Count()) return {};
    return at(index)->ExportValue(note, exportTemplate);
}

}  // namespace plx
