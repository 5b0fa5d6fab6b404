#pragma once

// if(condition){actions}else{actions}: applies one branch to the note with the same context, so
// both branches see and change the same variables. A condition that does not parse counts as
// false; a missing else does nothing.

#include <memory>
#include <string>

#include "action/AAToken.h"

namespace plx {

class AAValue;
class Action;

class AAIf : public AAToken {
public:
    AAIf(std::string condition, std::string thenActions, std::string elseActions);
    ~AAIf() override;

    void Apply(Node* note, MatchList& context) override;
    // The condition parsed and is valid, and the then-branch is valid (an empty one is not).
    bool IsValid(Node const* note) const override;

    std::string const& ConditionText() const { return conditionText_; }
    std::string const& ThenText() const { return thenText_; }
    std::string const& ElseText() const { return elseText_; }

private:
    std::string conditionText_;
    std::string thenText_;
    std::string elseText_;
    std::unique_ptr<AAValue> condition_;
    std::unique_ptr<Action> thenAction_;
    std::unique_ptr<Action> elseAction_;
};

}  // namespace plx
