#pragma once

// .toNumber: the receiver's value unchanged, now typed as a number; 0 without a receiver.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAToNumber : public AAUnaryOperator {
public:
    explicit AAToNumber(std::unique_ptr<AAValue> receiver);

    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
