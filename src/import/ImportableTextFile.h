#pragma once

// A text file ("txt", "text", "tsv", "csv", "md", "mmd", "markdown"): an ImportableText of the
// file runs its tries on the target (a "csv" file is read comma-separated), then the note is
// named after the file and given its path and date. valid is the text item's.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableTextFile : public Importable {
public:
    explicit ImportableTextFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
    // The item that reads the text, on its own copy of the file reference.
    virtual std::unique_ptr<Importable> MakeInner() const;
};

}  // namespace plx
