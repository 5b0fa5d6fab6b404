#pragma once

// A parenthesised sub-expression: the inner node's value and result type. Valid when its inner
// node is, so a problem inside a group is seen from outside it.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAParenthetical : public AAUnaryOperator {
public:
    explicit AAParenthetical(std::unique_ptr<AAValue> inner);

    int ResultType(Node* note, MatchList& context) const override;
    bool IsValid(Node const* note) const override;
    std::string Error() const override;
};

}  // namespace plx
