#pragma once

// The compiled form of a non-empty action text: its statements, parsed once when it is made and
// applied in order any number of times. A run holds the action while it runs (when the action is
// shared), so reading its flags after a statement never touches freed memory. A run ends after
// the statement during which the action was destroyed or discarded by the value that held it
// (a rule that assigns its own Rule stops there).

#include <string>
#include <vector>

#include "action/AATokenList.h"
#include "action/Action.h"

namespace plx {

class AgentAction : public Action {
public:
    explicit AgentAction(std::string text);
    ~AgentAction() override;

    void Apply(Node* note, MatchList& context) override;
    bool IsValid(Node const* note) const override;
    void Discarded() override;
    virtual void Parse();

    std::string const& Text() const { return text_; }
    AATokenList& Tokens() { return tokens_; }

private:
    std::string text_;
    AATokenList tokens_;
    bool destroyed_ = false;
    // The stop flags of the runs in progress (runs nest when an action applies itself).
    std::vector<bool*> runs_;
};

}  // namespace plx
