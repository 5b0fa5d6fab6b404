#pragma once

// A statement that evaluates an expression for its effects (links, notifications, commands)
// and drops the value.

#include <memory>

#include "action/AAToken.h"

namespace plx {

class AAValue;

class AAExpressionToken : public AAToken {
public:
    explicit AAExpressionToken(std::unique_ptr<AAValue> expression);
    ~AAExpressionToken() override;

    void Apply(Node* note, MatchList& context) override;

    AAValue* Expression() const { return expression_.get(); }

private:
    std::unique_ptr<AAValue> expression_;
};

}  // namespace plx
