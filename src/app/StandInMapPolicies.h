#pragma once

// STAND-IN: replaced by MapDrawingPolicy
//
// The map's drawing and layout until the map's own policies exist. The layout places each child
// of the shown container at its Xpos, Ypos, Width and Height (map units, times the map's scale);
// the note's item view takes that rectangle grown by half the item margin on every side. The view
// spans the notes from the origin, with the view margin beyond the last: notes at negative
// positions lie outside it. The drawing fills the note's box in one colour (another while it is
// selected) and writes its name on one line.
//
// Main thread only, as every policy.

#include <memory>

#include "drawing/PColor.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutPolicy.h"

namespace plx {

class PStyle;

class StandInDrawingPolicy : public DrawingPolicy {
public:
    StandInDrawingPolicy(std::shared_ptr<PStyle const> title, PColor fill, PColor selectedFill);
    std::unique_ptr<DrawingPolicy> Clone() const override;
    bool IsMap() const override { return true; }
    // No title bar: a click anywhere on the note is a click on its body.
    SRect TitleBarRect(LayoutInfo const*, SRect const&) const override { return SRect(); }
    void Draw(LayoutInfo const* info, SRect const& rect, LayoutMap& map, bool selected,
              bool key) override;

private:
    std::shared_ptr<PStyle const> title_;
    PColor fill_;
    PColor selectedFill_;
};

class StandInLayoutPolicy : public LayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override;
    double ViewMargin() const override;
    // The view keeps covering the visible area as it grows.
    void ViewWasResized() override { UpdateBounds(); }

protected:
    void DoPrepare(Node* parent) override;
    void DoLayout(Node* parent) override;
    void DoFinish(Node* parent) override;
    SRect AdjustMargins(SRect const& box, SRect const& port) const override;
};

// The map view type's row of the view states' policy table: these two policies, unless the row
// holds a maker already (the map's own policies win, whichever is installed first).
void InstallStandInMapPolicies();

}  // namespace plx
