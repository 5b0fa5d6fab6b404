/*
 * Stores the file's bytes as the note's RTF and adds the file information; a file that cannot be
 * read counts as empty RTF.
 */
#include "import/ImportableRTFFile.h"

#include <utility>

#include "model/NodeText.h"

namespace plx {

ImportableRTFFile::ImportableRTFFile(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

void ImportableRTFFile::ImportSelf(ImportManager&) {
    std::optional<std::string> bytes = file_->ReadData();
    NodeText(target_).SetRTF(bytes.value_or(std::string()));
    ImportFileInfo();
    valid_ = true;
}

}  // namespace plx
