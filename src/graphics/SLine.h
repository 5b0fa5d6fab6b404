#pragma once

// An open polyline with four control points and a loop flag: how links, arrow shafts and pointers
// are laid out. SBezier derives from it and bends it.
//
// The line reports Points() points; SetPoints(n) makes the list hold at least two, so the list may
// hold more points than the line reports (EndPoint goes by the list). Index access outside the
// list answers (0, 0) and writes outside it are ignored.
//
// The outline itself is plain geometry (AddPath); putting it on a drawing context belongs to the
// drawing framework of the interface (paint::Path and paint::Draw in drawing/paint/SLineDrawing.h).

#include <array>
#include <vector>

#include "graphics/PathSink.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class SLine {
public:
    SLine() = default;
    SLine(SPoint const& a, SPoint const& b);
    SLine(double x1, double y1, double x2, double y2) : SLine(SPoint(x1, y1), SPoint(x2, y2)) {}
    SLine(SLine const&) = default;
    SLine& operator=(SLine const&) = default;
    virtual ~SLine() = default;

    // Within 16 units of the line through the first and the last point, inside their bounding
    // box widened by 16. Lines of fewer than two points are never hit.
    virtual bool HitBy(SPoint const& p) const;

    virtual int Points() const { return count_; }
    // The list grows or shrinks to max(n, 2) points (new ones at (0, 0)); the line reports n, or
    // 0 for a negative n.
    virtual void SetPoints(int n);
    virtual SPoint GetPoint(int i) const;
    virtual void SetPoint(int i, SPoint const& p);
    std::vector<SPoint> const& GetPoints() const { return points_; }
    std::array<SPoint, 4> const& GetControlPoints() const { return control_; }

    virtual SPoint StartPoint() const { return GetPoint(0); }
    // The last point of the list, (0, 0) for an empty one.
    virtual SPoint EndPoint() const;
    virtual SPoint MidPoint() const { return (StartPoint() + EndPoint()) / 2; }
    // One fifth of the way from start to end: where a link's label or guard field sits.
    virtual SPoint GuardFieldPoint() const { return (StartPoint() * 4 + EndPoint()) / 5; }
    // Direction from start to end in radians (atan2).
    virtual double GuardFieldAngle() const;
    virtual SPoint operator[](int i) const { return GetPoint(i); }

    // Bounding box of the reported points, with whole edges (SRect::Union rounds outward).
    virtual SRect Bounds() const;
    // Every reported point moved by d; a curve then re-places its control points.
    virtual void Offset(SPoint const& d);

    virtual bool IsLoop() const { return loop_; }
    virtual void IsLoop(bool loop) { loop_ = loop; }

    // A straight line has nothing to compute.
    virtual void ComputePoints(int /*n*/) {}
    virtual void AdjustControlPoints() const {}

    // Signed distance of p from the line through a and b: its magnitude is the perpendicular
    // distance, its sign depends on the quadrants of p - a and b - a. 9999 when p lies outside
    // the bounding box of a and b widened by 16 on every side.
    virtual double NormalDistance(SPoint const& p, SPoint const& a, SPoint const& b) const;

    // Begins a new path and adds the polyline through the reported points; a line of fewer than
    // two points adds nothing and leaves the path alone.
    virtual void AddPath(PathSink& sink) const;

protected:
    // Working state of a curve, re-placed by read-only operations.
    mutable std::array<SPoint, 4> control_{};

private:
    int count_ = 0;
    std::vector<SPoint> points_;
    bool loop_ = false;
};

}  // namespace plx
