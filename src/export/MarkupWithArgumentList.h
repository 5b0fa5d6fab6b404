#pragma once

// The base of every code whose arguments are themselves template fragments: each argument, split
// at commas as written, is parsed as a whole template and kept as one sub-element, in argument
// order, so an argument may hold literal text, codes or both. Written into a page, such a code
// answers its test as " true " or " false ".

#include <string>

#include "export/MarkupExportElement.h"

namespace plx {

class MarkupWithArgumentList : public MarkupExportElement {
public:
    static constexpr char const* kTrue = " true ";
    static constexpr char const* kFalse = " false ";

    MarkupWithArgumentList(std::string name, std::string argumentText);

    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

protected:
    // The value of the argument's fragment for the note; empty past the last argument.
    std::string ArgumentValue(int index, Node const* note,
                              ExportTemplate const* exportTemplate) const;
};

}  // namespace plx
