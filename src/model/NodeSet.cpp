#include "model/NodeSet.h"

#include "model/NodeVector.h"

namespace plx {

NodeSet::NodeSet(NodeVector const& notes) {
    notes.Apply([this](Node* note) { Add(note); });
}

// The set holds the notes as the sequences do, without const; it never changes them itself.
void NodeSet::Add(Node const* note) { insert(const_cast<Node*>(note)); }

NodeSet NodeSet::Add(NodeSet const& other) {
    insert(other.begin(), other.end());
    return *this;
}

bool NodeSet::contains(Node const* note) const { return count(const_cast<Node*>(note)) != 0; }

}  // namespace plx
