#pragma once

// An export code written in an expression, as the export layer evaluates it: the element parsed
// once, its value for a note taken with the export template in force for that note
// (AATemplateValue's export codes, installed at start-up).

#include <memory>
#include <string>

#include "action/AATemplateValue.h"

namespace plx {

class ExportElement;

class ExpressionExportCode : public AATemplateValue::ExportCode {
public:
    // The code of the text; null when it is no code.
    static std::unique_ptr<AATemplateValue::ExportCode> Make(std::string const& text);

    explicit ExpressionExportCode(std::unique_ptr<ExportElement> element);
    ~ExpressionExportCode() override;

    std::string ValueFor(Node* note) const override;

private:
    std::unique_ptr<ExportElement> element_;
};

}  // namespace plx
