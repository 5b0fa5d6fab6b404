#include "attributes/ReadOnlyAttribute.h"

#include "attributes/Value.h"

namespace plx {

// A read-only value is not stored: the handle gives it up.
void ReadOnlyAttribute::Set(Node*, ValueRef) const {}

void ReadOnlyAttribute::Remove(Node*) const {}

}  // namespace plx
