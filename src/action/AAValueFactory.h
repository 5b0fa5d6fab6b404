#pragma once

// Turns the parser's node codes into nodes. The codes come in families, each served by its own
// operation; a code an operation does not serve gives null. Every node returned belongs to the
// caller and owns the operands it was given.

#include <memory>
#include <string>

namespace plx {

class AAValue;
class ExpressionToken;

class AAValueFactory {
public:
    // Literals: 0 invalid (the token's text is the message), 1 bare word, 2 number, 3 boolean,
    // 5 export code, 6 empty expression, 7 match group.
    static std::unique_ptr<AAValue> Create(int code, ExpressionToken const& token);
    // 1 only: a quoted text when quote is not 0, else a bare word.
    static std::unique_ptr<AAValue> Create(int code, ExpressionToken const& token, char quote);
    // 4 only: the test attribute(pattern).
    static std::unique_ptr<AAValue> CreateRegex(int code, std::string const& attribute,
                                                std::string const& pattern, bool caseSensitive);
    // 8 only: an attribute reference with its designator path.
    static std::unique_ptr<AAValue> Create(int code, ExpressionToken const& name,
                                           ExpressionToken const& path);
    // 145 only: a conditional expression.
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> condition,
                                           std::unique_ptr<AAValue> thenValue,
                                           std::unique_ptr<AAValue> elseValue);
    // One operand: 9 to 110 and 147 to 154.
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> argument);
    // Two operands: 20, 34, 112 to 117, 122 to 137, 139 to 144, 146.
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> left,
                                           std::unique_ptr<AAValue> right);
    // Two operands and a case flag: 111, 118 to 121.
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> left,
                                           std::unique_ptr<AAValue> right, bool caseSensitive);
};

}  // namespace plx
