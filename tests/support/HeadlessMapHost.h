#pragma once

// A headless host for a layout pass, for the fuzz targets and benchmarks that lay out and paint
// notes without a map view: it keeps the records and answers from fixed values. Header only.
//
// Main thread only.

#include "graphics/SRect.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"

namespace plx::test {

class HeadlessMapHost : public PlxMapItemHolder, public LayoutHolder {
public:
    HeadlessMapHost(double scale, double margin, SRect const& port)
        : scale(scale), margin(margin), port(port) {}

    double MapScale() const override { return scale; }
    double Margin() const override { return margin; }
    Node* Parent() const override { return parent; }
    SRect PortRect() const override { return port; }
    SRect BoundingBox() const override { return map.BoundingBox(); }
    void SetFrameWithOffset(SRect const&, SPoint const&) override {}
    void RecycleView(LayoutInfo*) override {}
    void InstallViewIfVisible(LayoutInfo*) override {}
    LayoutInfo* InfoFor(Node const* note) override { return map.Get(note); }
    LayoutMap* GetLayout() override { return &map; }

    mutable LayoutMap map;
    double scale;
    double margin;
    SRect port;
    Node* parent = nullptr;
};

}  // namespace plx::test
