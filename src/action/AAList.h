#pragma once

// list(a, b, ...): the arguments' texts joined with ";". A separator is written only after text,
// so leading empty arguments leave no trace while later ones leave empty items.

#include <memory>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAList : public AAUnaryOperator {
public:
    static constexpr int kCode = 96;
    explicit AAList(std::unique_ptr<AAValue> argument);
    std::string Value(Node* note, MatchList& context) override;
    int ResultType(Node* note, MatchList& context) const override;
};

}  // namespace plx
