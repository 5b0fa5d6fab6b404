#pragma once

// An OPML file: the outline read onto the note by the OPML reader (through ImportTextReaders),
// valid when the reader found its root element. A file that does not parse keeps the file
// information and carries the parse message as its text. File information in any case.
//
// Until an OPML reader is installed the file is imported as a plain file: its name, path and
// date, and valid.

#include <functional>
#include <memory>
#include <string>

#include "import/Importable.h"
#include "import/ImportTextReaders.h"

namespace plx {

class ImportableOPMLFile : public Importable {
public:
    explicit ImportableOPMLFile(std::unique_ptr<SFile> file);

    // Reads the file onto the note; answers the parser's message, empty on success.
    virtual std::string ImportOPML(Node* note);

protected:
    using OutlineReader = std::function<ImportTextReaders::OutlineResult(std::string const&, Node*)>;

    void ImportSelf(ImportManager& manager) override;
    virtual OutlineReader const& Reader() const;
    virtual std::string FailureText() const;
};

}  // namespace plx
