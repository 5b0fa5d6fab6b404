#pragma once

// Gives several notes one "Border" width; undo gives each its old width, inherited as inherited.

#include <cstdint>
#include <unordered_map>

#include "editing/NodeBundleAction.h"

namespace plx {

class BundleBorderWidthAction : public NodeBundleAction {
public:
    BundleBorderWidthAction(NodeVector const& notes, int width);

    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    int32_t width_;
    std::unordered_map<Node*, int32_t> oldWidths_;
    std::unordered_map<Node*, bool> ownWidths_;
};

}  // namespace plx
