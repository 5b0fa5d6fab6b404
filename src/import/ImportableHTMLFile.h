#pragma once

// An HTML file, read by platform::HtmlReader (which loads and runs nothing): the page becomes
// the note's RTFD, then the file's name, path and date, and valid. A file that cannot be read
// changes nothing.

#include <memory>

#include "import/Importable.h"

namespace plx {

class ImportableHTMLFile : public Importable {
public:
    explicit ImportableHTMLFile(std::unique_ptr<SFile> file);

protected:
    void ImportSelf(ImportManager& manager) override;
};

}  // namespace plx
