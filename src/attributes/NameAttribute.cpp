#include "attributes/NameAttribute.h"

#include "attributes/NoteServicesStandIn.h"
#include "model/Node.h"

namespace plx {
namespace {

template <class N>
N* Original(N* note) {
    N* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

}  // namespace

NameAttribute::NameAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, true, AttributeType::kString) {}

Value const* NameAttribute::ValueFor(Node const* note) const {
    return BasicAttribute::ValueFor(Original(note));
}

void NameAttribute::Set(Node* note, Value const* value) const {
    BasicAttribute::Set(Original(note), value);
    NoteServicesStandIn::Renamed(note);
}

void NameAttribute::Remove(Node* note) const {
    BasicAttribute::Remove(Original(note));
    NoteServicesStandIn::Renamed(note);
}

}  // namespace plx
