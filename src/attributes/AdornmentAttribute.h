#pragma once

// "IsAdornment": true for an adornment. A value set on a note is stored but never read back.

#include "attributes/BasicAttribute.h"

namespace plx {

class AdornmentAttribute : public BasicAttribute {
public:
    // Not editable, Boolean.
    AdornmentAttribute(std::string const& name, Attribute* parent);

    // The process's shared true or false (borrowed, never freed).
    Value const* ValueFor(Node const* note) const override;
};

}  // namespace plx
