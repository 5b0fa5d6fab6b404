#pragma once

// .countOccurrencesOf(piece): how often the piece occurs in the text without overlapping, counted
// from the left; the empty text for an empty piece.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AADotCountOccurrencesOf : public AATextDotOperator {
public:
    AADotCountOccurrencesOf(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
