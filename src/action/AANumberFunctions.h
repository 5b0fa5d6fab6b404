#pragma once

// pow(base, exponent), distance(a, b) between two notes' centres on the map, interval(start, end)
// as a duration, and between(value, low, high).

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

// False (the empty text) for no note or a hidden note; 0 for the root note or a missing
// argument; else the power, with six significant digits.
class AAPower : public AAUnaryOperator {
public:
    explicit AAPower(std::unique_ptr<AAValue> arguments);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// The straight-line distance in map units between the centres of the notes that two paths name
// from the note; 0 when an argument is missing or names no note.
class AADistance : public AAUnaryOperator {
public:
    explicit AADistance(std::unique_ptr<AAValue> arguments);
    std::string Value(Node* note, MatchList& context) override;
};

// The duration from the first date to the second, negative when the second is earlier; the empty
// text without both.
class AAInterval : public AAUnaryOperator {
public:
    explicit AAInterval(std::unique_ptr<AAValue> arguments);
    std::string Value(Node* note, MatchList& context) override;
};

// Dates (by the value's result type): low <= value <= high. Numbers, as whole numbers, and texts,
// by bytes: low <= value < high. False for no note, a hidden note, the root note or fewer than
// three arguments.
class AABetween : public AAUnaryOperator {
public:
    explicit AABetween(std::unique_ptr<AAValue> arguments);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
