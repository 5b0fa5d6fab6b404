#include "action/AgentAction.h"

namespace plx {

AgentAction::AgentAction(std::string text) : text_(std::move(text)) { Parse(); }

AgentAction::~AgentAction() {
    destroyed_ = true;
    tokens_.DeleteTokens();
}

void AgentAction::Parse() { tokens_.Parse(text_); }

void AgentAction::Apply(Node* note, MatchList& context) {
    std::shared_ptr<Action> const keep = weak_from_this().lock();
    tokens_.Apply(note, context, destroyed_);
}

bool AgentAction::IsValid(Node const* note) const { return tokens_.IsValid(note); }

}  // namespace plx
