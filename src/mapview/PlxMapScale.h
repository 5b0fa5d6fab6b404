#pragma once

// The map view's zoom factor: points per map unit, 32 at the standard scale. A plain factor for
// now: undo, the quick zoom-out and keeping the map centre come with the scale commands.
//
// Main thread only.

#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapScale : public PlxMapHelper {
public:
    static constexpr double kStandardScale = 32.0;

    PlxMapScale(double scale, PlxMap* map) : PlxMapHelper(map), scale_(scale) {}

    double Scale() const { return scale_; }
    double MapScale() const override { return scale_; }
    void SetScale(double scale) override { scale_ = scale; }
    // The change of factor the map view asks for.
    virtual void SetMapScale(double scale) { scale_ = scale; }

private:
    double scale_;
};

}  // namespace plx
