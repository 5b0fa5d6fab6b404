#pragma once

// mod(a, b): the whole-number remainder of a divided by b, with the sign of a; 0 without two
// arguments, for a zero divisor, and where the remainder does not exist in 32 bits.

#include <memory>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAMod : public AAUnaryOperator {
public:
    static constexpr int kCode = 41;
    explicit AAMod(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
