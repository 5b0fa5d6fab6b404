#pragma once

// The spatial index of the shown container's notes, rebuilt after every layout pass; the map
// interaction fills it in. Until then it only remembers whose children it holds.
//
// Main thread only.

namespace plx {

class Node;

class PlxNodeQuadTree {
public:
    virtual ~PlxNodeQuadTree() = default;
    virtual void AddChildrenOfNode(Node* parent) { parent_ = parent; }
    Node* IndexedParent() const { return parent_; }

private:
    Node* parent_ = nullptr;
};

}  // namespace plx
