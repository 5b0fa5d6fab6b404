#pragma once

// The empty expression: its value is the empty text; assigned, it removes the note's own value
// so that the inherited or default value applies again.

#include "action/AAValue.h"

namespace plx {

class AADefaultValue : public AAValue {
public:
    explicit AADefaultValue(ExpressionToken const& token);
    std::string DoAssign(Node* target, Node* source, AttributeToken const& token,
                         MatchList& context) override;
};

}  // namespace plx
