#pragma once

// The base of the dot operators on text that take an argument list (contains … tr): the receiver
// is the left operand, the first argument the right one, further arguments follow on the right
// operand's chain. Each answers one fixed result type and reads as a number from its own text.

#include <memory>
#include <string>

#include "action/AABinaryOperator.h"

namespace plx {

class AATextDotOperator : public AABinaryOperator {
public:
    // name: the catalogue's display name; code: the catalogue's node code (for the priority).
    AATextDotOperator(std::string name, int code, int resultType, std::unique_ptr<AAValue> receiver,
                      std::unique_ptr<AAValue> argument);

    int ResultType(Node* note, MatchList& context) const override;
    // The value's leading whole number, as for any node that is not an arithmetic operator.
    int GetNum(Node* note, MatchList& context) override;

protected:
    // The receiver's text and the first argument's; false when either node is missing.
    bool Operands(Node* note, MatchList& context, std::string& text, std::string& argument) {
        return Texts(note, context, text, argument);
    }
    // The argument after the first, or null.
    AAValue* SecondArgument() const { return Right() ? Right()->GetNextArgument() : nullptr; }

private:
    int resultType_;
};

}  // namespace plx
