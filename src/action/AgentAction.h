#pragma once

// The compiled form of a non-empty action text: its statements, parsed once when it is made and
// applied in order any number of times. A run holds the action while it runs (when the action is
// shared), so reading its destroyed flag after a statement never touches freed memory.

#include <string>

#include "action/AATokenList.h"
#include "action/Action.h"

namespace plx {

class AgentAction : public Action {
public:
    explicit AgentAction(std::string text);
    ~AgentAction() override;

    void Apply(Node* note, MatchList& context) override;
    bool IsValid(Node const* note) const override;
    virtual void Parse();

    std::string const& Text() const { return text_; }
    AATokenList& Tokens() { return tokens_; }

private:
    std::string text_;
    AATokenList tokens_;
    bool destroyed_ = false;
};

}  // namespace plx
