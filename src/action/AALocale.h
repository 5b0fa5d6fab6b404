#pragma once

// locale(code): chooses the region whose conventions date formats and the reading of typed dates
// follow, for the whole process ("fr_FR"; "" for the system's locale), and answers the code in
// force before (the system locale's identifier when none was set), so that a later call can put
// it back. Reading the old code and setting the new one is one step: two evaluations on two
// threads never both answer the same old code.

#include <memory>
#include <string>

#include "action/AATextFunctions.h"

namespace plx {

class AALocale : public AATextFunction {
public:
    explicit AALocale(std::unique_ptr<AAValue> argument);
    // Without an argument nothing changes and the answer is the empty text.
    std::string Value(Node* note, MatchList& context) override;
};

}  // namespace plx
