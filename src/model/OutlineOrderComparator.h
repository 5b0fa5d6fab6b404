#pragma once

// Orders notes by their outline order number: the earlier note in the outline comes first.

namespace plx {

class Node;

class OutlineOrderComparator {
public:
    virtual ~OutlineOrderComparator() = default;
    bool operator()(Node const* a, Node const* b) const;
};

}  // namespace plx
