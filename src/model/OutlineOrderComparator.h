#pragma once

// Orders notes by their outline order number: the earlier note in the outline comes first.

#include "model/Node.h"

namespace plx {

class OutlineOrderComparator {
public:
    virtual ~OutlineOrderComparator() = default;
    bool operator()(Node const* a, Node const* b) const {
        return a->GetOutlineOrder() < b->GetOutlineOrder();
    }
};

}  // namespace plx
