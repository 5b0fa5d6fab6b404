/*
 * Reads a colour scheme into the document that holds the target note, and reports the import as
 * done without an undoable creation of that note.
 */
#include "import/ImportableColorSchemeFile.h"

#include <utility>

#include "document/QelvoColorReader.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

ImportableColorSchemeFile::ImportableColorSchemeFile(std::unique_ptr<SFile> file)
    : Importable(std::move(file)) {}

void ImportableColorSchemeFile::ImportColorScheme() {
    Hypertext* document = target_ ? target_->GetHypertext() : nullptr;
    if (!document) return;
    QelvoColorReader reader(document);
    // The change is announced only after a successful parse, through the target note.
    if (reader.Parse(*file_)) NodeFacade(target_).Changed(kChangedPrefs);
}

void ImportableColorSchemeFile::ImportSelf(ImportManager&) {
    ImportColorScheme();
    valid_ = true;
    dontCreate_ = true;
}

}  // namespace plx
