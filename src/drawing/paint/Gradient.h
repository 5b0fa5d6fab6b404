#pragma once

// A two-colour blend painted over a rectangle, along a line (axial) or outward from a point
// (radial); each colour continues past its end. The named gradient fills of rectangles and the
// shading of controls are made with it.

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class DC;

class Gradient {
public:
    enum class Shape { Axial, Radial };

    Gradient(PColor const& from, PColor const& to, SRect const& area, SPoint const& start,
             SPoint const& end);
    virtual ~Gradient() = default;

    // Paints the area, rounded outward to whole units; the drawing state is left as it was.
    // Radial: `from` at the point half way between the area's centre and its top left corner,
    // `to` at the distance of the bottom right corner (start and end do not count).
    virtual void Draw(DC* dc) const;
    virtual void Radial(Shape shape) { shape_ = shape; }
    virtual Shape Radial() const { return shape_; }

    // White along the top edge to Gray(4) along the bottom.
    static void ForControl(DC* dc, SRect const& r);
    static void RadialForControl(DC* dc, SRect const& r);

private:
    PColor from_;
    PColor to_;
    SRect area_;
    SPoint start_;
    SPoint end_;
    Shape shape_ = Shape::Axial;
};

}  // namespace plx
