/*
 * Turns a type code into its name by indexing a table whose order must match the Type codes: 4
 * gives "Boolean".
 */
#include "attributes/AttributeType.h"

#include <array>

namespace plx {

std::string AttributeType::NameOfType(int type) {
    static constexpr std::array<const char*, kLastType + 1> kNames = {
        "string", "color", "number", "file", "Boolean", "date",     "unsigned",
        "action", "set",   "URL",    "list", "font",    "interval",
    };
    if (type < 0 || type > kLastType) return {};
    return kNames[static_cast<size_t>(type)];
}

}  // namespace plx
