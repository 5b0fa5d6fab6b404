#pragma once

// The layout policy of a view that lays out nothing through the host's per-note machinery (the
// attribute browser, a tab whose view type is not chosen yet): every pass and every expansion
// does nothing.
//
// Main thread only.

#include "drawing/layout/LayoutPolicy.h"

namespace plx {

class NoLayoutPolicy : public LayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override;
    void Prepare(PlxMapItemHolder*, LayoutHolder*, Node*) override {}
    void Layout(PlxMapItemHolder*, LayoutHolder*, Node*) override {}
    void Finish(PlxMapItemHolder*, LayoutHolder*, Node*) override {}
    void Expand(PlxMapItemHolder*, LayoutHolder*, NodeVector const&) override {}
    void Collapse(PlxMapItemHolder*, LayoutHolder*, NodeVector const&) override {}
    void ToggleExpand(PlxMapItemHolder*, LayoutHolder*, NodeVector const&) override {}
    void ExpandAll(PlxMapItemHolder*, LayoutHolder*, Node*) override {}
    void CollapseAll(PlxMapItemHolder*, LayoutHolder*, Node*) override {}
};

}  // namespace plx
