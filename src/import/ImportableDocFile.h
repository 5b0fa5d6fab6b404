#pragma once

// A Word 97-2003 document: its text as antiword prints it, run through the process runner (no
// shell, bounded output, a time-out) and stored as RTFD. Without antiword, or when it reads
// nothing, the note gets the file information only. valid in any case.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableDocFile : public Importable {
public:
    explicit ImportableDocFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
