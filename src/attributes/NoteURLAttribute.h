#pragma once

// "NoteURL": the note's address in the program's URL scheme. The value read stays owned by the
// declaration until its next read.

#include "attributes/LastValueHolder.h"
#include "attributes/ReadOnlyAttribute.h"

namespace plx {

class NoteURLAttribute : public ReadOnlyAttribute {
public:
    using ReadOnlyAttribute::ReadOnlyAttribute;

    Value const* ValueFor(Node const* note) const override;

private:
    mutable LastValueHolder last_;
};

}  // namespace plx
