#pragma once

// A web archive: a property list (binary, read by libplist; or XML, read by XMLReader) whose
// "WebMainResource" holds the page's address, bytes and character set. The page, read by
// platform::HtmlReader, gives the note its URL, plain text and RTFD, and KeyAttributes "URL";
// valid. An archive that cannot be read sets dontCreate. File information in any case.
//
// Outside input: the archive is read only up to kMaxArchiveBytes; nothing else it holds (sub-
// resources, frames) is unpacked.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "import/Importable.h"

namespace plx {

class ImportableWebArchiveFile : public Importable {
public:
    static constexpr std::int64_t kMaxArchiveBytes = 64ll * 1024 * 1024;

    // The main resource of an archive.
    struct MainResource {
        std::string url;
        std::string data;
        std::string charset;
    };

    explicit ImportableWebArchiveFile(std::unique_ptr<SFile> file);

    // Nothing when the bytes are no property list or hold no main resource with data.
    static std::optional<MainResource> ReadMainResource(std::string_view archive);

    // Answers whether the archive was read into the note.
    virtual bool ImportWebArchive(Node* note);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
