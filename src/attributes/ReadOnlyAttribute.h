#pragma once

// A stored attribute that notes cannot be given values through: Set and Remove change nothing.

#include "attributes/BasicAttribute.h"

namespace plx {

class ReadOnlyAttribute : public BasicAttribute {
public:
    using BasicAttribute::BasicAttribute;

    // Gives the value up (it was handed over) and changes nothing.
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
};

}  // namespace plx
