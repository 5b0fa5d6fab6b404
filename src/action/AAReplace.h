#pragma once

// .replace(pattern, replacement): every match of the regular expression (Perl syntax, case
// counts) replaced by the replacement, read with ECMAScript's rules ($& the match, $1 on the
// groups). The empty text without a replacement; the text unchanged for a pattern that does not
// compile or a search the library gives up.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AAReplace : public AATextDotOperator {
public:
    AAReplace(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
