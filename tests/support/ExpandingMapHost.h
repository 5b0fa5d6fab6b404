#pragma once

// A headless host that also keeps what a view state and a map keep for the outline-like views:
// the notes shown open and the selection. Header only.
//
// Main thread only.

#include <algorithm>
#include <vector>

#include "model/NodeVector.h"
#include "support/HeadlessMapHost.h"

namespace plx::test {

class ExpandingMapHost : public HeadlessMapHost {
public:
    using HeadlessMapHost::HeadlessMapHost;

    bool IsExpanded(Node const* note) const override {
        return std::find(expanded.begin(), expanded.end(), note) != expanded.end();
    }
    NodeVector SelectedNotes() const override { return selection; }
    void SetSelection(NodeVector const& notes) override { selection = notes; }

    std::vector<Node const*> expanded;
    NodeVector selection;
};

}  // namespace plx::test
