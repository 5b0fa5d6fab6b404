#pragma once

// A Taskpaper list to import into one note: read by the Taskpaper reader alone, at line feeds
// and then at carriage returns. A text it cannot read leaves the note unchanged and reports
// valid false.

#include <memory>
#include <optional>
#include <string>

#include "import/ImportableText.h"

namespace plx {

class ImportableTaskpaper : public ImportableText {
public:
    explicit ImportableTaskpaper(std::optional<std::string> text);
    explicit ImportableTaskpaper(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
