#pragma once

// .empty: true for a text receiver with the empty value and for a list or set without items;
// false for any other receiver (even one whose value is empty), and without one.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAEmpty : public AAUnaryOperator {
public:
    explicit AAEmpty(std::unique_ptr<AAValue> receiver);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
