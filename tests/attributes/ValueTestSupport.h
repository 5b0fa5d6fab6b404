#pragma once

// Helpers shared by the value tests: a value that gives itself up at the end of a scope, and the
// name of a value's class.

#include <memory>
#include <string>

#include "attributes/Value.h"

namespace plx::test {

struct ValueDeleter {
    void operator()(Value const* value) const {
        if (value) value->Delete();
    }
};
using ValuePtr = std::unique_ptr<Value, ValueDeleter>;

inline ValuePtr Own(Value* value) { return ValuePtr(value); }

// The most derived value class, by name ("LongValue", "CountedBooleanValue" ...).
std::string ClassOf(Value const* value);

}  // namespace plx::test
