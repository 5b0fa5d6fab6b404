#pragma once

// The filters: argument 0 (the text before the first comma), its codes expanded for the note and
// its quotes kept, passed through a transformer: lower or upper case, each word capitalised, the
// first or the last word. The result is not entity-filtered. As a test a filter is true when it
// writes something.

#include <memory>
#include <string>

#include "export/MarkupExportElement.h"
#include "model/Transformer.h"

namespace plx {

class MarkupFilter : public MarkupExportElement {
public:
    // The identity.
    MarkupFilter(std::string name, std::string argumentText);
    MarkupFilter(std::string name, std::string argumentText,
                 std::unique_ptr<Transformer> transform);
    ~MarkupFilter() override;

    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;

    virtual void SetTransform(std::unique_ptr<Transformer> transform);
    virtual std::string GetArgument(Node const* note, ExportTemplate const* exportTemplate) const;
    // The text unchanged without a transformer.
    virtual std::string Transform(std::string const& text) const;

private:
    std::unique_ptr<Transformer> transform_;
};

// A filter with a transformer of its own kind.
template <class TransformerKind>
class MarkupFilterWith : public MarkupFilter {
public:
    MarkupFilterWith(std::string name, std::string argumentText)
        : MarkupFilter(std::move(name), std::move(argumentText),
                       std::make_unique<TransformerKind>()) {}
};

class MarkupFilterLowercase : public MarkupFilterWith<TransformerLowerCase> {
public:
    using MarkupFilterWith::MarkupFilterWith;
    ~MarkupFilterLowercase() override;
};

class MarkupFilterUppercase : public MarkupFilterWith<TransformerUpperCase> {
public:
    using MarkupFilterWith::MarkupFilterWith;
    ~MarkupFilterUppercase() override;
};

class MarkupFilterCapitalize : public MarkupFilterWith<TransformerCapitalize> {
public:
    using MarkupFilterWith::MarkupFilterWith;
    ~MarkupFilterCapitalize() override;
};

class MarkupFilterFirstWord : public MarkupFilterWith<TransformerFirstWord> {
public:
    using MarkupFilterWith::MarkupFilterWith;
    ~MarkupFilterFirstWord() override;
};

class MarkupFilterLastWord : public MarkupFilterWith<TransformerLastWord> {
public:
    using MarkupFilterWith::MarkupFilterWith;
    ~MarkupFilterLastWord() override;
};

}  // namespace plx
