#pragma once

// Helpers shared by the value tests: the name of a value's class.

#include <string>

#include "attributes/Value.h"

namespace plx::test {

// The most derived value class, by name ("LongValue", "CountedBooleanValue" ...).
std::string ClassOf(Value const* value);

}  // namespace plx::test
