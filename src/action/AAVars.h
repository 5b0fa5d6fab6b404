#pragma once

// var name(initial), other: binds each name, in order, to its initial value (with the value's
// result type), so that a later declaration sees an earlier one. A name without an initial value
// is bound to the empty text; so is one whose initial value does not parse.

#include <memory>
#include <string>
#include <vector>

#include "action/AAToken.h"
#include "foundation/ArgList.h"

namespace plx {

class AAValue;

class AAVars : public AAToken {
public:
    explicit AAVars(std::string const& declarations);
    ~AAVars() override;

    void Apply(Node* note, MatchList& context) override;

    std::vector<std::string> const& Names() const { return names_; }

private:
    ArgList declarations_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<AAValue>> initialValues_;
};

}  // namespace plx
