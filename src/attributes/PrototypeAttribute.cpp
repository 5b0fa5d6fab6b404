/*
 * Computes the prototype's name afresh on each read and turns a name back into a note on each
 * write. No text is stored on the note: last_ keeps the read result, and a write changes the
 * prototype link.
 */
#include "attributes/PrototypeAttribute.h"

#include <mutex>

#include "attributes/NoteServices.h"
#include "attributes/Value.h"
#include "model/Node.h"
#include "model/NodeFinder.h"

namespace plx {

PrototypeAttribute::PrototypeAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, true, AttributeType::kString) {}

Value const* PrototypeAttribute::ValueFor(Node const* note) const {
    std::string name;
    if (note) {
        ModelHold hold(note->Lock());
        Node const* prototype = NoteServices::Original(note)->GetPrototype();
        if (prototype) name = prototype->Name();
    }
    return last_.Keep(note, Value::ForString(name));
}

Value const* PrototypeAttribute::ImmediateValue(Node const* note) const { return ValueFor(note); }

void PrototypeAttribute::Set(Node* note, ValueRef value) const {
    std::string const name = value ? value->AsString() : std::string();
    value.Reset();
    if (!note) return;
    if (name.empty()) {
        note->SetPrototype(nullptr, true);
        return;
    }
    // Held from the look-up to the assignment, so that the found pointer is used under the same
    // hold that obtained it.
    ModelHold hold(note->Lock());
    NodeFinder const finder(note);
    Node* found = finder.FindPrototypeNamed(name);
    // A hidden prototype counts as not found here, so a visible note of the same name can still be
    // chosen.
    if (!found || found->IsHidden()) found = finder.FindNodeNamed(name);
    if (!found || found->IsHidden()) return;
    note->SetPrototype(NoteServices::Original(found), true);
}

void PrototypeAttribute::Remove(Node* note) const {
    if (note) note->SetPrototype(nullptr, true);
}

}  // namespace plx
