/*
 * Registers two importers with the document class, each a type, its file extensions and a function
 * that fills a new document from a path. The functions capture nothing and build what they need
 * per call, so they share no state. Each answers whether the import succeeded and passes its error
 * text back through the last parameter.
 */
#include "import/DocumentImporters.h"

#include "document/PlxDocument.h"
#include "import/OPMLReader.h"
#include "import/ScrivReader.h"
#include "model/Hypertext.h"

namespace plx {

void AddDocumentImporters() {
    PlxDocument::AddImporter({PlxDocument::kOPMLType,
                              {"opml"},
                              [](std::string const& path, Hypertext& into, std::string& message) {
                                  // An opened outline's key attributes become the document's, not
                                  // each note's.
                                  OPMLReader reader(into.Root(),
                                                    OPMLReader::KeyAttributesTo::kDocumentDefault);
                                  bool const read = reader.ParseFile(path);
                                  // Copied out whatever the result was, because the reader and its
                                  // message end with this call.
                                  message = reader.ErrorMessage();
                                  return read;
                              }});
    PlxDocument::AddImporter({PlxDocument::kScrivenerType,
                              {"scriv"},
                              [](std::string const& path, Hypertext& into, std::string& message) {
                                  if (ImportScrivenerProject(path, &into)) return true;
                                  message = "It is not a Scrivener project.";
                                  return false;
                              }});
}

}  // namespace plx
