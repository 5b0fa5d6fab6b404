/*
 * Leaves the reading to an inner item that works on the same target and container, then takes over
 * that item's validity.
 */
#include "import/ImportableTextFile.h"

#include <utility>

#include "import/ImportableText.h"

namespace plx {

ImportableTextFile::ImportableTextFile(std::unique_ptr<SFile> file)
    : Importable(std::move(file)) {}

std::unique_ptr<Importable> ImportableTextFile::MakeInner() const {
    // The inner item owns the file it is given, and file_ is still needed here for ImportFileInfo
    // afterwards, so the SFile is copied rather than moved.
    return std::make_unique<ImportableText>(std::make_unique<SFile>(*file_));
}

void ImportableTextFile::ImportSelf(ImportManager& manager) {
    if (!file_ || !file_->Exists()) {
        valid_ = false;
        return;
    }
    std::unique_ptr<Importable> inner = MakeInner();
    inner->Import(target_, container_, manager);
    // After the readers, which may have named the note.
    ImportFileInfo();
    valid_ = inner->IsValid();
}

}  // namespace plx
