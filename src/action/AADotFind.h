#pragma once

// .find(piece): the byte offset (from 0) of the piece's first occurrence in the text, -1 when it
// does not occur, 0 for an empty piece.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AADotFind : public AATextDotOperator {
public:
    AADotFind(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
