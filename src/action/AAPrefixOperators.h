#pragma once

// The prefix operators: "-" negates a number (a truth value becomes its opposite) and "!" (or
// "~") answers true for a false text or a text that reads as the number 0.

#include <memory>

#include "action/AAUnaryOperator.h"

namespace plx {

class AANegate : public AAUnaryOperator {
public:
    static constexpr int kCode = 39;
    explicit AANegate(std::unique_ptr<AAValue> argument);
    // Numbers and texts negate as numbers, written with six significant digits ("-0" for a word);
    // a truth value becomes its opposite; anything else is false.
    std::string Value(Node* note, MatchList& context) override;
};

class AANot : public AAUnaryOperator {
public:
    static constexpr int kCode = 40;
    explicit AANot(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
