#pragma once

// A run of literal template text. As a condition it follows a boolean attribute of that name,
// a designator, or an expression, and otherwise is true when it holds anything but white space.

#include <istream>
#include <string>

#include "export/ExportElement.h"

namespace plx {

class LiteralElement : public ExportElement {
public:
    explicit LiteralElement(std::string text);
    // Reads one literal run (LiteralElementParser::Token) from the stream.
    explicit LiteralElement(std::istream& stream);

    Kind Type() const override { return Kind::kLiteral; }
    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    int16_t Export(std::ostream& out, Node const* note, ExportTemplate const* exportTemplate,
                   AbstractHTMLView* view) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    platform::AttributedString NSExportValue(Node const* note,
                                             ExportTemplate const* exportTemplate) const override;

    std::string const& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace plx
