/*
 * Passes the file's text to an outline reader that works on the target note, and writes a failure
 * text there when no valid outline results. Reader and FailureText are virtual, so a subclass can
 * take another outline format through the same steps.
 */
#include "import/ImportableOPMLFile.h"

#include <utility>

#include "model/NodeText.h"

namespace plx {

ImportableOPMLFile::ImportableOPMLFile(std::unique_ptr<SFile> file)
    : Importable(std::move(file)) {}

ImportableOPMLFile::OutlineReader const& ImportableOPMLFile::Reader() const {
    return ImportTextReaders::Get().opml;
}

std::string ImportableOPMLFile::FailureText() const {
    return "Plenthorn was unable to parse this OPML file. Is it valid? If so, please contact "
           "Plenthorn Support.\n\n";
}

std::string ImportableOPMLFile::ImportOPML(Node* note) {
    OutlineReader const& read = Reader();
    if (!read || !note) return {};
    std::optional<std::string> bytes = file_->ReadData();
    // An unreadable file is passed on as empty text, so the reader's answer decides the outcome in
    // that case too.
    ImportTextReaders::OutlineResult const result = read(bytes.value_or(std::string()), note);
    if (!result.parsed) return result.error;
    // A text that parses but holds no outline gives valid_ false and an empty message, and
    // ImportSelf then shows FailureText alone.
    valid_ = result.outline;
    return {};
}

void ImportableOPMLFile::ImportSelf(ImportManager&) {
    if (!Reader()) {
        Importable::ImportSelf(*manager_);
        return;
    }
    std::string const message = ImportOPML(target_);
    if (!valid_) NodeText(target_).SetText(FailureText() + message);
    ImportFileInfo();
}

}  // namespace plx
