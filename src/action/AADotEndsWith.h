#pragma once

// .endsWith(suffix): whether the text ends with the suffix, byte for byte; an empty suffix always
// does, one longer than the text never.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AADotEndsWith : public AATextDotOperator {
public:
    AADotEndsWith(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
