/*
 * Converts the file's HTML into styled text for the target and adds the file information. valid_
 * is set last, so the early return for an unreadable file leaves it as it was.
 */
#include "import/ImportableHTMLFile.h"

#include <utility>

#include "model/NodeText.h"
#include "platform/core/HtmlReader.h"

namespace plx {

ImportableHTMLFile::ImportableHTMLFile(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

void ImportableHTMLFile::ImportSelf(ImportManager&) {
    std::optional<std::string> bytes = file_->ReadData();
    if (!bytes) return;
    platform::AttributedString page = platform::HtmlReader::Convert(*bytes, {});
    NodeText(target_).SetRTFD(&page);
    ImportFileInfo();
    valid_ = true;
}

}  // namespace plx
