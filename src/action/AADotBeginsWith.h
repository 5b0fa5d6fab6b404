#pragma once

// .beginsWith(prefix): whether the text starts with the prefix, byte for byte; an empty prefix
// always does.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AADotBeginsWith : public AATextDotOperator {
public:
    AADotBeginsWith(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
