#pragma once

// .paragraphs(n): the text's first n paragraphs, each with the run of line breaks that ends it;
// the empty text for n below 1, the whole text when it has no more paragraphs.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AAParagraphs : public AATextDotOperator {
public:
    AAParagraphs(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
