#pragma once

// A Glassboard file, taken as an HTML page: its RTFD goes to the note, which is named after the
// file, and valid. One that cannot be read sets dontCreate. File information in any case.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableGlassboardFile : public Importable {
public:
    explicit ImportableGlassboardFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
    // Answers whether the page was read into the note.
    virtual bool ImportGlassboard(Node* note);
};

}  // namespace plx
