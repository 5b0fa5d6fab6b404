/*
 * Holds the statements of an action, which Parse appends and Apply runs one after another. Parse
 * does not clear the list, so a second call adds to the first.
 */
#include "action/AATokenList.h"

#include "action/AgentActionParser.h"
#include "foundation/ActionList.h"

namespace plx {

AATokenList::~AATokenList() { DeleteTokens(); }

void AATokenList::DeleteTokens() { tokens_.clear(); }

bool AATokenList::IsValid(Node const* note) const {
    if (tokens_.empty()) return false;
    for (auto const& token : tokens_)
        if (!token || !token->IsValid(note)) return false;
    return true;
}

void AATokenList::Apply(Node* note, MatchList& context, bool const& stop) {
    for (auto const& token : tokens_) {
        try {
            token->Apply(note, context);
        } catch (ActionDeletedException const&) {
            // The statements may already be destroyed here, so the loop must end without touching
            // tokens_ again.
            return;
        }
        // Tested after the statement, so the first one runs even when stop is already set. The
        // reference lets a change made during Apply be seen.
        if (stop) return;
    }
}

void AATokenList::Parse(std::string const& text) {
    ActionList statements(text, ';', false);
    for (std::string const& statement : statements)
        if (std::unique_ptr<AAToken> parsed = AgentActionParser::Parse(statement))
            tokens_.push_back(std::move(parsed));
}

}  // namespace plx
