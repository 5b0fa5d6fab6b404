#pragma once

// Dot operators on lists and sets (items separated by ";"): unique, reverse, intersect and at.

#include <memory>
#include <string>

#include "action/AABinaryOperator.h"
#include "action/AAUnaryOperator.h"

namespace plx {

// The receiver as a set: each item once, where it first came.
class AAUnique : public AABinaryOperator {
public:
    AAUnique(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> ignored);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// A list's items in reverse order; a text (a string, or a value of no type without ";") with its
// characters in reverse order, each character kept whole.
class AAReverse : public AAUnaryOperator {
public:
    explicit AAReverse(std::unique_ptr<AAValue> receiver);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// The receiver's items that the argument also holds, in the receiver's order.
class AAIntersect : public AABinaryOperator {
public:
    AAIntersect(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> other);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

// list.at(index): the item at a position from 0, negative from the end; table.at(key): the
// key's value in a lookup table (PlxLookupTable). A key that begins with "-" or a digit is a
// position.
class AAAt : public AABinaryOperator {
public:
    AAAt(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> key);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
