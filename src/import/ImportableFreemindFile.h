#pragma once

// A Freemind map: the steps of an OPML file with the Freemind reader and its own message.

#include <memory>
#include <string>

#include "import/ImportableOPMLFile.h"

namespace plx {

class ImportableFreemindFile : public ImportableOPMLFile {
public:
    explicit ImportableFreemindFile(std::unique_ptr<SFile> file);

protected:
    OutlineReader const& Reader() const override;
    std::string FailureText() const override;
};

}  // namespace plx
