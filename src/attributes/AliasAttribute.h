#pragma once

// "IsAlias": true for an alias. A value set on a note is stored but never read back.

#include "attributes/BasicAttribute.h"

namespace plx {

class AliasAttribute : public BasicAttribute {
public:
    // Not editable, Boolean.
    AliasAttribute(std::string const& name, Attribute* parent);

    // The process's shared true or false (borrowed, never freed).
    Value const* ValueFor(Node const* note) const override;
};

}  // namespace plx
