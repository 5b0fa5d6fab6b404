#pragma once

// The drawing policy of a view that paints nothing through the host's per-note machinery (the
// attribute browser, a tab whose view type is not chosen yet). It never holds a drawing context,
// so nothing it is asked to draw reaches one; callers recognise it by IsNoDrawingPolicy.
//
// Main thread only.

#include <string>

#include "drawing/layout/DrawingPolicy.h"

namespace plx {

class NoDrawingPolicy : public DrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override;
    bool IsNoDrawingPolicy() const override { return true; }
    void Draw(LayoutInfo const*, SRect const&, LayoutMap&, bool, bool) override {}
    void SetDC(DC*) override {}
    PColor ChooseTextColor(Node const*, PColor const&, PColor const&,
                           PColor const&) const override {
        return PColor::Black();
    }
    void DrawIcon(Node const*, SRect const&, bool) const override {}

    // What the painting views ask of their policies; nothing here.
    virtual void Draw(DC*, LayoutInfo const*, SRect const&, LayoutMap&, bool, bool) {}
    virtual void UseDC(DC*) {}
    virtual void BevelRect(LayoutInfo const*, SRect const&, double, bool) {}
    virtual void DrawPlot(LayoutInfo const*, SRect const&) {}
    virtual void FillBackground(LayoutInfo const*, SRect const&, PColor const&) {}
    virtual void FillBackground(LayoutInfo const*, SRect const&, PColor const&, PColor const&,
                                std::string const&) {}
    virtual void BevelBar(LayoutInfo const*, SRect const&, double) {}
    virtual PColor Yellowed(Node const*) const { return PColor::White(); }
};

}  // namespace plx
