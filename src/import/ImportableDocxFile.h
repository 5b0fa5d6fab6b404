#pragma once

// A Word document (docx): its text with paragraphs, tabs, breaks, bold, italic, underline and
// strikethrough, read by DocxText, stored as RTFD; then file information; valid in any case.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableDocxFile : public Importable {
public:
    explicit ImportableDocxFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
