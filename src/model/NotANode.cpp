#include "model/NotANode.h"

#include <exception>
#include <string>

#include "action/Action.h"
#include "attributes/Value.h"
#include "platform/core/Log.h"

namespace plx {

NotANode* NotANode::Get() {
    // Made on first use rather than during static initialisation, so no other static object
    // can meet it unmade; never destroyed.
    static NotANode* const instance = new NotANode;
    return instance;
}

Node* NotANode::Root() const { return const_cast<NotANode*>(this); }

// A value handed over belongs to the receiver: the null note stores nothing, so it is given up.
void NotANode::Set(Attribute const*, ValueRef) {}

void NotANode::Set(std::string const&, ValueRef) {}

void NotANode::Set(char const*, ValueRef) {}

void NotANode::DoSet(Attribute const*, ValueRef) {}

Action* NotANode::GetAction(std::string const&) const {
    // Lent like every note's action: made once, kept for the life of the process.
    static Action* const empty = [] {
        try {
            return Action::Create("").release();
        } catch (std::exception const& error) {
            platform::Log::Write(
                platform::Log::Level::Error,
                "The empty action could not be made: " + std::string(error.what()));
            return static_cast<Action*>(nullptr);
        }
    }();
    return empty;
}

Action* NotANode::GetAction(Attribute const*) const { return GetAction(std::string()); }

}  // namespace plx
