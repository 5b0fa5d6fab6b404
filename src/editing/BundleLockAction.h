#pragma once

// Locks or unlocks several notes; undo gives each its old "Lock", inherited as inherited.

#include <cstdint>
#include <unordered_map>

#include "editing/NodeBundleAction.h"

namespace plx {

class BundleLockAction : public NodeBundleAction {
public:
    BundleLockAction(NodeVector const& notes, bool lock);

    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    bool lock_;
    std::unordered_map<Node*, int32_t> oldLocks_;
    std::unordered_map<Node*, bool> ownLocks_;
};

}  // namespace plx
