#include "model/NodeBunch.h"

#include <vector>

#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "model/NodeSet.h"
#include "platform/core/MainQueue.h"

namespace plx {

NodeBunch::NodeBunch(Node const* note) { Add(note); }

void NodeBunch::Add(Node const* note) {
    platform::AssertMainThread();
    NodeSet visited;
    if (note) DoAdd(note, visited);
    notes_ = NodeVector(visited);
}

void NodeBunch::DoAdd(Node const* start, NodeSet& visited) {
    platform::AssertMainThread();
    // A chain of touching notes can be as long as the container is full: walk it with a list of
    // notes still to visit rather than one call per link, so a long chain cannot exhaust the stack.
    std::vector<Node const*> pending{start};
    while (!pending.empty()) {
        Node const* note = pending.back();
        pending.pop_back();
        if (visited.contains(note)) continue;
        visited.Add(note);
        Node* parent = NodeFacade(note).Father();
        if (!parent) continue;
        std::vector<Node const*> touching;
        NodeFacade(parent).ApplyToChildrenConst([&](Node const* child) {
            if (!visited.contains(child) && NodePosition(note).IsTouching(child))
                touching.push_back(child);
        });
        // Reversed so the children are visited in the parent's order.
        pending.insert(pending.end(), touching.rbegin(), touching.rend());
    }
}

}  // namespace plx
