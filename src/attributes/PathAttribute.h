#pragma once

// "Path": "/" and each name from the top-level ancestor down to the note ("/A/B"); the root's path
// is empty. Names are used as they are: a "/" inside a name is not escaped. While a path stays the
// same, reads answer the same value; the value read stays owned by the declaration
// (LastValueHolder).

#include "attributes/LastValueHolder.h"
#include "attributes/ReadOnlyAttribute.h"

namespace plx {

class PathAttribute : public ReadOnlyAttribute {
public:
    // Not editable, of type string.
    PathAttribute(std::string const& name, Attribute* parent);

    Value const* ValueFor(Node const* note) const override;

private:
    mutable LastValueHolder last_;
};

}  // namespace plx
