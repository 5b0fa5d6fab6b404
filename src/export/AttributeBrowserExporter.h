#pragma once

#include <string>

#include "export/SingleNoteExporter.h"
#include "platform/core/AttributedString.h"

namespace plx {

// Writes the attribute browser's table as an RTF file, on the calling thread.
class AttributeBrowserExporter : public SingleNoteExporter {
public:
    static constexpr char const* kPanelTitle = "Attribute Browser Export";
    static constexpr char const* kProposedName = "data";

    explicit AttributeBrowserExporter(Hypertext* document);
    ~AttributeBrowserExporter() override;

    void Export(bool ask) override;
    bool Prepare(bool ask) override;
    virtual void SetResult(platform::AttributedString const& result) { result_ = result; }
    void ExportDocument() override;
    std::string Extension() const override { return ".rtf"; }

private:
    platform::AttributedString result_;
};

}  // namespace plx
