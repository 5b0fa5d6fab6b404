#include "attributes/DisplayNameAttribute.h"

#include "attributes/StringValue.h"
#include "model/Node.h"

namespace plx {

Value const* DisplayNameAttribute::ValueFor(Node const* note) const {
    // Worked out before the holder's lock: the expression reads other values of the note.
    std::string const shown = note ? note->DisplayName() : std::string();
    return last_.Keep(note, StringValue::CreateFor(shown));
}

}  // namespace plx
