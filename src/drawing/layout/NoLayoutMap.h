#pragma once

// The empty layout map: every look-up answers the null record and nothing is ever made, so a
// policy without a layout holder works on no records at all. It still keeps timeline settings.
//
// Main thread only.

#include "drawing/layout/LayoutMap.h"

namespace plx {

class NoLayoutMap final : public LayoutMap {
public:
    bool Has(Node const* note) const override;
    bool Has(LayoutInfo const* info) const override;
    LayoutInfo* Get(Node const* note) const override;
    LayoutInfo* NextInOutline(LayoutInfo const* info, Node const* root) const override;
    LayoutInfo* PreviousInOutline(LayoutInfo const* info, Node const* root) const override;
    LayoutInfo* CreateFor(Node const* note) override;
};

}  // namespace plx
