#pragma once

// "Name": the note's name, stored as this declaration's value in the property list of the note's
// original, so an alias shows and changes its original's name. Setting or removing it tells the
// document's name index.

#include "attributes/BasicAttribute.h"

namespace plx {

class NameAttribute : public BasicAttribute {
public:
    // Editable, of type string.
    NameAttribute(std::string const& name, Attribute* parent);

    Value const* ValueFor(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
};

}  // namespace plx
