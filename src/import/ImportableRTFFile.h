#pragma once

// An RTF file: its bytes become the note's RTF text, then the file's name, path and date; valid.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableRTFFile : public Importable {
public:
    explicit ImportableRTFFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
