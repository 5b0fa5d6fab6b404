#pragma once

// What a registry answers for a name it does not know ("NoSuchAttribute"): a read-only string
// declaration that is not valid. Its neutral answers: ValueFor the empty string (its default),
// no immediate value, Set and Remove change nothing.

#include "attributes/ReadOnlyAttribute.h"

namespace plx {

class NullAttribute : public ReadOnlyAttribute {
public:
    static constexpr const char* kName = "NoSuchAttribute";

    NullAttribute(std::string const& name, Attribute* parent);

    bool IsValid() const override { return false; }
    // Nothing is stored or inherited under an unknown name.
    Value const* ImmediateValue(Node const* note) const override;
};

}  // namespace plx
