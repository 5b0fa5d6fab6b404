/*
 * Turns intervals into whole seconds and orders them: 2.5 seconds give 3, -2.5 give -3, and the
 * result is clamped.
 */
#include "attributes/IntervalValue.h"

#include <cmath>

#include "attributes/ValueNumbers.h"

namespace plx {

int32_t IntervalValue::AsLong() const {
    return value_numbers::ClampToLong(std::round(interval_.Seconds()));
}

// Any interval sorts after a null value.
int IntervalValue::compare(Value const* other) const {
    if (!other) return 1;
    return Order(interval_.Seconds(), other->AsDouble());
}

}  // namespace plx
