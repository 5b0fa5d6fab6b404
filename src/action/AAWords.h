#pragma once

// .words(n): the text's first n words, or for a negative n its last -n words, with the white
// space between them as it was. Words end at a space, tab, line feed or carriage return; a text
// that begins with white space has an empty first word. The whole text when it has fewer words.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AAWords : public AATextDotOperator {
public:
    AAWords(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
