#pragma once

// .split(pattern): the text cut at each match of the regular expression (Perl syntax, case
// counts) into a list, every piece followed by ";". A pattern with marked groups gives the groups
// of each match instead of the text between. One piece, the whole text, for a pattern that does
// not compile.

#include <memory>
#include <string>

#include "action/AATextDotOperator.h"

namespace plx {

class AASplit : public AATextDotOperator {
public:
    AASplit(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument);

    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
