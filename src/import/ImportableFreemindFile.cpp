/*
 * Fits a Freemind map into the OPML import through two overrides: the base asks Reader for the
 * parser to run and puts FailureText in front of the parse message when the item does not come out
 * valid.
 */
#include "import/ImportableFreemindFile.h"

#include <utility>

namespace plx {

ImportableFreemindFile::ImportableFreemindFile(std::unique_ptr<SFile> file)
    : ImportableOPMLFile(std::move(file)) {}

ImportableOPMLFile::OutlineReader const& ImportableFreemindFile::Reader() const {
    return ImportTextReaders::Get().freemind;
}

std::string ImportableFreemindFile::FailureText() const {
    return "Plenthorn was unable to parse this Freemind file. Is it valid? If so, please contact "
           "Plenthorn Support.\n\n";
}

}  // namespace plx
