#include "import/ImportableRTFDFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "document/FileText.h"
#include "model/NodeText.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfdArchive.h"

namespace plx {

namespace {

// A picture larger than this is left out of the text rather than read into memory.
constexpr std::uintmax_t kMaxAttachmentBytes = 64u * 1024u * 1024u;

// The file of that plain name directly inside the package: a regular file, not a link.
std::shared_ptr<const platform::TextAttachment> PackageFile(std::filesystem::path const& package,
                                                            std::string const& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos)
        return nullptr;
    std::error_code error;
    std::filesystem::path const path = package / name;
    std::filesystem::file_status const status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) return nullptr;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (error || size > kMaxAttachmentBytes) return nullptr;
    std::optional<std::string> bytes = file_text::Read(path.string());
    if (!bytes) return nullptr;
    return std::make_shared<const platform::TextAttachment>(
        platform::TextAttachment{name, std::move(*bytes)});
}

}  // namespace

ImportableRTFDFile::ImportableRTFDFile(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

void ImportableRTFDFile::ImportSelf(ImportManager&) {
    platform::AttributedString text;
    if (file_->IsDirectory()) {
        std::filesystem::path const package(file_->NSPath());
        std::shared_ptr<const platform::TextAttachment> rtf = PackageFile(package, "TXT.rtf");
        if (!rtf) return;
        auto fileNamed = [&package](std::string const& name) { return PackageFile(package, name); };
        if (!platform::RtfReader::Read(rtf->contents, fileNamed, text)) return;
    } else {
        // Our own flat RTFD data, as this program writes it.
        std::optional<std::string> data = file_->ReadData();
        if (!data || !platform::RtfdArchive::Read(*data, text)) return;
    }
    NodeText(target_).SetRTFD(&text);
    ImportFileInfo();
    valid_ = true;
}

}  // namespace plx
