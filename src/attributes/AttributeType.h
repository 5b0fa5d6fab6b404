#pragma once

// The type codes of attributes, shared by attribute declarations and the value factory
// (Value::Create takes the code as a plain int). A base without data that scopes the codes.
// Lists and sets have no value class of their own: they are string values whose text joins the
// items with ";".

#include <string>

namespace plx {

class AttributeType {
public:
    enum Type : int {
        kString = 0,
        kColor = 1,
        kNumber = 2,
        kFile = 3,
        kBoolean = 4,
        kDate = 5,
        kUnsigned = 6,
        kAction = 7,
        kSet = 8,
        kURL = 9,
        kList = 10,
        kFont = 11,
        kInterval = 12,
    };
    static constexpr int kLastType = kInterval;

    // "string", "color", "number", "file", "Boolean", "date", "unsigned", "action", "set", "URL",
    // "list", "font", "interval"; the empty text for any other code.
    static std::string NameOfType(int type);
};

}  // namespace plx
