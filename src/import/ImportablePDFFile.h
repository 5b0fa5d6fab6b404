#pragma once

// A PDF file: the text of every page, in order, read by poppler, becomes the note's plain text;
// the note is named after the file with its path and date; valid. A PDF that cannot be opened
// (damaged, locked) leaves the text empty.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportablePDFFile : public Importable {
public:
    explicit ImportablePDFFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
