#include "import/ImportableDocxFile.h"

#include <utility>

#include "import/DocxText.h"
#include "model/NodeText.h"

namespace plx {

namespace {

// A Word document is read whole into memory; one larger than this is taken as unreadable.
constexpr std::int64_t kMaxDocxBytes = 256ll * 1024 * 1024;

}  // namespace

ImportableDocxFile::ImportableDocxFile(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

void ImportableDocxFile::ImportSelf(ImportManager&) {
    if (file_->FileSize() <= kMaxDocxBytes) {
        std::optional<std::string> bytes = file_->ReadData();
        std::optional<platform::AttributedString> text =
            bytes ? DocxText::Read(*bytes) : std::nullopt;
        if (text) NodeText(target_).SetRTFD(&*text);
    }
    ImportFileInfo();
    valid_ = true;
}

}  // namespace plx
