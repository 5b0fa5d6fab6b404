#include "attributes/NoteURLAttribute.h"

#include "attributes/NoteServicesStandIn.h"
#include "attributes/Value.h"

namespace plx {

Value const* NoteURLAttribute::ValueFor(Node const* note) const {
    return last_.Keep(note, Value::ForString(NoteServicesStandIn::NoteURL(note)));
}

}  // namespace plx
