#pragma once

// A line that bends: from its two ends, two slopes and a control distance it places the handles of
// one cubic Bezier curve and samples the curve into a polyline of 2 or 16 points, on which it is
// hit-tested. Usual order: construct from the ends, SetSlope, PlaceControlPoints,
// ComputePoints(20); then HitBy, MidPoint and GuardFieldPoint as needed.
//
// A slope of 0 means a horizontal exit; one beyond +-999 a steep vertical exit, whose handle is
// pulled further out.

#include <array>

#include "graphics/SLine.h"

namespace plx {

class SBezier : public SLine {
public:
    SBezier() = default;
    SBezier(SPoint const& a, SPoint const& b) : SLine(a, b) {}
    explicit SBezier(SLine const& line) : SLine(line) {}

    // Any segment of the sampled polyline is hit.
    bool HitBy(SPoint const& p) const override;
    // The sample half way along the list; a two-point (straight) curve answers its middle.
    SPoint MidPoint() const override;
    // The sample a fifth of the way along the list; a two-point curve answers the point a fifth
    // of the way from start to end.
    SPoint GuardFieldPoint() const override;
    // Samples the curve between the two ends; n is the length below which it stays straight.
    void ComputePoints(int n) override;
    // Places the four control points from the ends, slopes, distance and loop flag.
    void AdjustControlPoints() const override;
    // The true cubic between the ends, whatever was sampled: re-places the control points first.
    void AddPath(PathSink& sink) const override;
    // The cubic the curve would be with its end moved to `end` (slopes, distance and loop kept),
    // without copying the sampled points; the curve itself is left as it was.
    void AddPathEndingAt(PathSink& sink, SPoint const& end) const;

    void SetSlope(double start, double end) {
        startSlope_ = start;
        endSlope_ = end;
    }
    // Stores the control distance; AdjustControlPoints uses it.
    void PlaceControlPoints(double distance) { distance_ = distance; }
    // How many points the sampled curve from a to b gets: 2 when it is nearly horizontal, nearly
    // vertical or shorter than n, else 16.
    virtual int BezierPoints(SPoint const& a, SPoint const& b, int n) const;
    // Evaluates the curve on the control points into n points.
    virtual void CalculateCurve(int n);

    double StartSlope() const { return startSlope_; }
    double EndSlope() const { return endSlope_; }
    double ControlDistance() const { return distance_; }

private:
    // The four control points between s and e for the slopes, distance and loop flag.
    std::array<SPoint, 4> ControlPointsBetween(SPoint const& s, SPoint const& e) const;

    double startSlope_ = 0;
    double endSlope_ = 0;
    double distance_ = 0;
};

}  // namespace plx
