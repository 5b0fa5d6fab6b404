#pragma once

// Stands where the parser could not build what the text asked for: never valid, its value empty,
// its message kept for the document's error checks.

#include <string>

#include "action/AAStringValue.h"

namespace plx {

class AAInvalid : public AAStringValue {
public:
    explicit AAInvalid(std::string message);

    std::string Value(Node* note, MatchList& context) override;
    bool IsValid(Node const* note) const override;
    std::string Error() const override;
};

}  // namespace plx
