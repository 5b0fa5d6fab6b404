#include "attributes/NameAttribute.h"

#include "attributes/NoteServicesStandIn.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {
NameAttribute::NameAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, true, AttributeType::kString) {}

Value const* NameAttribute::ValueFor(Node const* note) const {
    return BasicAttribute::ValueFor(NoteServicesStandIn::Original(note));
}

void NameAttribute::Set(Node* note, ValueRef value) const {
    BasicAttribute::Set(NoteServicesStandIn::Original(note), std::move(value));
    NodeFacade(note).Renamed();
}

void NameAttribute::Remove(Node* note) const {
    BasicAttribute::Remove(NoteServicesStandIn::Original(note));
    NodeFacade(note).Renamed();
}

}  // namespace plx
