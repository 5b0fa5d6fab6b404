#pragma once

// $n: group n of the pattern matches captured so far in this evaluation; its own text when there
// is no such group.

#include <string>

#include "action/AAValue.h"

namespace plx {

class AAMatchValue : public AAValue {
public:
    explicit AAMatchValue(ExpressionToken const& token);
    std::string Value(Node* note, MatchList& context) override;
    int Index() const { return index_; }

private:
    std::string text_;
    int index_;
};

}  // namespace plx
