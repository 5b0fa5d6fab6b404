#pragma once

// "DisplayName": the name the note is shown with (Node::DisplayName, which evaluates the note's
// DisplayExpression). The value read stays owned by the declaration until its next read, for any
// note, and for as long as a reader that retained it holds it.

#include "attributes/LastValueHolder.h"
#include "attributes/ReadOnlyAttribute.h"

namespace plx {

class DisplayNameAttribute : public ReadOnlyAttribute {
public:
    using ReadOnlyAttribute::ReadOnlyAttribute;

    Value const* ValueFor(Node const* note) const override;

private:
    mutable LastValueHolder last_;
};

}  // namespace plx
