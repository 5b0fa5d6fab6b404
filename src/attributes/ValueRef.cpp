/*
 * Retained lets null through uncounted; Drop dereferences its argument, so callers check first.
 */
#include "attributes/ValueRef.h"

#include "attributes/Value.h"

namespace plx {

Value const* ValueRef::Retained(Value const* value) noexcept {
    return value ? value->Retain() : nullptr;
}

void ValueRef::Drop(Value const* value) noexcept { value->Delete(); }

}  // namespace plx
