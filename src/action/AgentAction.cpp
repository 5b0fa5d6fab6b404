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
    // Runs hold the model lock, as does the value that discards the action: the flags need no
    // lock of their own.
    bool stop = destroyed_;
    runs_.push_back(&stop);
    struct Done {
        std::vector<bool*>& runs;
        ~Done() { runs.pop_back(); }
    } done{runs_};
    tokens_.Apply(note, context, stop);
}

void AgentAction::Discarded() {
    for (bool* stop : runs_) *stop = true;
}

bool AgentAction::IsValid(Node const* note) const { return tokens_.IsValid(note); }

}  // namespace plx
