/*
 * Asks for a string value of the note's URL at each read and parks it in last_.
 */
#include "attributes/NoteURLAttribute.h"

#include "attributes/NoteServices.h"
#include "attributes/Value.h"

namespace plx {

Value const* NoteURLAttribute::ValueFor(Node const* note) const {
    return last_.Keep(note, Value::ForString(NoteServices::NoteURL(note)));
}

}  // namespace plx
