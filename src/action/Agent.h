#pragma once

// An agent: a note whose query gathers aliases of the notes that match it and keeps them current
// in the background. Only making agents and telling them apart is here; the query, its matching
// and the gathered aliases are not built yet.

#include <string>

#include "model/Node.h"

namespace plx {

class Agent : public Node {
public:
    // An agent under parent after elder at (x, y), marked newly created; Initialize() when asked.
    static Agent* Create(std::string const& name, Node* parent, Node* elder, double x, double y,
                         bool initialize);

    Agent(std::string const& name, Node* parent, Node* elder, double x, double y);

    std::string XMLKind() const override;
    bool IsAgent() const override;
};

}  // namespace plx
