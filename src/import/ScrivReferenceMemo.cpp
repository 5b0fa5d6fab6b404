/*
 * Stores one collected reference as plain data, copying both strings and keeping the note pointer
 * as given.
 */
#include "import/ScrivReferenceMemo.h"

namespace plx {

ScrivReferenceMemo::ScrivReferenceMemo(Node* note, std::string const& binderID,
                                       std::string const& destination)
    : note(note), destination(destination), binderID(binderID) {}

}  // namespace plx
