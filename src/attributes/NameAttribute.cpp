/*
 * Redirects reads and writes of a name from an alias to its original, then reports the change.
 */
#include "attributes/NameAttribute.h"

#include "attributes/NoteServices.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {
NameAttribute::NameAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, true, AttributeType::kString) {}

Value const* NameAttribute::ValueFor(Node const* note) const {
    return BasicAttribute::ValueFor(NoteServices::Original(note));
}

// The value goes to the original, but Renamed is called through the note that was passed in, after
// the new name is stored.
void NameAttribute::Set(Node* note, ValueRef value) const {
    BasicAttribute::Set(NoteServices::Original(note), std::move(value));
    NodeFacade(note).Renamed();
}

void NameAttribute::Remove(Node* note) const {
    BasicAttribute::Remove(NoteServices::Original(note));
    NodeFacade(note).Renamed();
}

}  // namespace plx
