#include "action/Agent.h"

namespace plx {

Agent* Agent::Create(std::string const& name, Node* parent, Node* elder, double x, double y,
                     bool initialize) {
    Agent* agent = new Agent(name, parent, elder, x, y);
    if (initialize) agent->Initialize();
    agent->NewlyCreated(true);
    return agent;
}

Agent::Agent(std::string const& name, Node* parent, Node* elder, double x, double y)
    : Node(name, parent, elder, x, y) {}

std::string Agent::XMLKind() const { return "agent"; }
bool Agent::IsAgent() const { return true; }

}  // namespace plx
