#pragma once

// "Prototype": the name of the note's prototype (of its original's, for an alias). Setting it
// looks the name up among prototypes, then among all notes, and gives the note the found note as
// its prototype; a name that matches nothing, or only a hidden note, changes nothing. The empty
// name, and removing the value, take the prototype away. The value read is never inherited and
// never a default; it stays owned by the declaration until the next read.

#include "attributes/BasicAttribute.h"
#include "attributes/LastValueHolder.h"

namespace plx {

class PrototypeAttribute : public BasicAttribute {
public:
    // Editable, of type string.
    PrototypeAttribute(std::string const& name, Attribute* parent);

    Value const* ValueFor(Node const* note) const override;
    Value const* ImmediateValue(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;

private:
    mutable LastValueHolder last_;
};

}  // namespace plx
