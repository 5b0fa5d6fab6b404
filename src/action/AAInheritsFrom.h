#pragma once

// inheritsFrom([start,] prototype): whether the prototype chain of the start note (the note
// itself with one argument) reaches the prototype. A note inherits from itself; a chain longer
// than 100 notes, or a loop of prototypes, gives false.

#include <memory>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAInheritsFrom : public AAUnaryOperator {
public:
    static constexpr int kCode = 154;
    static constexpr int kMaxSteps = 100;
    explicit AAInheritsFrom(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
