#pragma once

// "Container": the path of the note's container ("/" for a top-level note, "/A/" inside the
// top-level note A, empty for the root). Setting it moves the note into the container the path
// names, after its last child; removing it moves the note to the end of the top level.
//
// A move is checked before anything is made: a path whose notes are missing creates them only
// when the note could then move there (the deepest existing note along the path, and each of its
// fathers, can receive children, and none of them is the note or lies inside it). The value read
// stays owned by the declaration until the next read.

#include "attributes/BasicAttribute.h"
#include "attributes/LastValueHolder.h"

namespace plx {

class ParentAttribute : public BasicAttribute {
public:
    // Editable, of type string.
    ParentAttribute(std::string const& name, Attribute* parent);

    Value const* ValueFor(Node const* note) const override;
    Value const* ImmediateValue(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;

private:
    static void MoveInto(Node* note, Node* target);

    mutable LastValueHolder last_;
};

}  // namespace plx
