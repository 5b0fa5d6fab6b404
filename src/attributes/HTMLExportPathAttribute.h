#pragma once

// "HTMLExportPath": where the note's page lands in an HTML export: "/" and each export file name
// from the top of the note's chain down to the note (a root writes "/" alone), then the note's HTML
// extension. The value read stays owned by the declaration until its next read.

#include "attributes/LastValueHolder.h"
#include "attributes/ReadOnlyAttribute.h"

namespace plx {

class HTMLExportPathAttribute : public ReadOnlyAttribute {
public:
    using ReadOnlyAttribute::ReadOnlyAttribute;

    Value const* ValueFor(Node const* note) const override;

private:
    mutable LastValueHolder last_;
};

}  // namespace plx
