#pragma once

// The conditional codes. "if(test)" writes its true clause when the test holds and its false
// clause otherwise; the parser hands it the clauses, each a container ending with the "else" or
// "endif" that closed it. "else" and "endif" write nothing; outside a conditional they are
// ordinary elements.

#include <memory>
#include <string>
#include <vector>

#include "export/MarkupExportElement.h"

namespace plx {

class MarkupIf : public MarkupExportElement {
public:
    MarkupIf(std::string name, std::string argumentText);
    ~MarkupIf() override;

    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    platform::AttributedString NSExportValue(Node const* note,
                                             ExportTemplate const* exportTemplate) const override;
    void AddTrueClause(std::unique_ptr<ExportElement> clause) override;
    void AddFalseClause(std::unique_ptr<ExportElement> clause) override;

private:
    std::vector<std::unique_ptr<ExportElement>> const& Chosen(
        Node const* note, ExportTemplate const* exportTemplate) const;

    std::vector<std::unique_ptr<ExportElement>> trueClauses_;
    std::vector<std::unique_ptr<ExportElement>> falseClauses_;
};

class MarkupElse : public MarkupExportElement {
public:
    MarkupElse(std::string name, std::string argumentText);
    ~MarkupElse() override;
    bool IsElse() const override { return true; }
    std::string ExportValue(Node const*, ExportTemplate const*) const override { return {}; }
};

class MarkupEndif : public MarkupExportElement {
public:
    MarkupEndif(std::string name, std::string argumentText);
    ~MarkupEndif() override;
    bool IsEndif() const override { return true; }
    std::string ExportValue(Node const*, ExportTemplate const*) const override { return {}; }
};

}  // namespace plx
