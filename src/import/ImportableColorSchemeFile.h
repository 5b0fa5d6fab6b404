#pragma once

// A colour-scheme file (".plc"): read into the document's colour table and preferences; the
// note keeps its name. valid and dontCreate in any case; a failed read is silent.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableColorSchemeFile : public Importable {
public:
    explicit ImportableColorSchemeFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
    virtual void ImportColorScheme();
};

}  // namespace plx
