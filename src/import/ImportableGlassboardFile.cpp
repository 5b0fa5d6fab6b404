/*
 * Converts the file's bytes as HTML into styled text for the note. ImportSelf turns the answer of
 * ImportGlassboard into the item's flags.
 */
#include "import/ImportableGlassboardFile.h"

#include <utility>

#include "model/NodeText.h"
#include "platform/core/HtmlReader.h"

namespace plx {

ImportableGlassboardFile::ImportableGlassboardFile(std::unique_ptr<SFile> file)
    : Importable(std::move(file)) {}

bool ImportableGlassboardFile::ImportGlassboard(Node* note) {
    std::optional<std::string> bytes = file_->ReadData();
    // Both checks come before the first write, so a file that cannot be read leaves the note's
    // text and name as they were.
    if (!bytes || !note) return false;
    platform::AttributedString page = platform::HtmlReader::Convert(*bytes, {});
    NodeText text(note);
    text.SetRTFD(&page);
    text.SetName(file_->Name());
    return true;
}

void ImportableGlassboardFile::ImportSelf(ImportManager&) {
    valid_ = ImportGlassboard(target_);
    if (!valid_) dontCreate_ = true;
    ImportFileInfo();
}

}  // namespace plx
