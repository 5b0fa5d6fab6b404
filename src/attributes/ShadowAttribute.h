#pragma once

// The map shadow flag: adornments (and queries without a note) read false unless they hold a
// value of their own; other notes read the declared default.

#include "attributes/BasicAttribute.h"

namespace plx {

class ShadowAttribute : public BasicAttribute {
public:
    using BasicAttribute::BasicAttribute;

    // The shared false value for a null note or an adornment, else the declared default.
    Value const* GetDefaultValue(Node const* note) const override;
};

}  // namespace plx
