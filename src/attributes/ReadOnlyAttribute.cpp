#include "attributes/ReadOnlyAttribute.h"

#include "attributes/Value.h"

namespace plx {

void ReadOnlyAttribute::Set(Node*, Value const* value) const {
    if (value) value->Delete();
}

void ReadOnlyAttribute::Remove(Node*) const {}

}  // namespace plx
