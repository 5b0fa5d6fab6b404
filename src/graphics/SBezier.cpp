/*
 * Turns two ends, two slopes and a distance into one cubic, then samples it into the point list
 * inherited from SLine. ComputePoints drives this: it cuts the list to its ends, places control_
 * and, for ends far enough apart, lets CalculateCurve fill the samples. Hit tests and label
 * positions read the samples, whereas the path methods emit the cubic itself. AddPath rewrites
 * control_ although it is const.
 */
#include "graphics/SBezier.h"

#include <cmath>

namespace plx {

namespace {

constexpr double kSteep = 999;

SPoint Lerp(SPoint const& a, SPoint const& b, double t) { return a * (1 - t) + b * t; }

}  // namespace

bool SBezier::HitBy(SPoint const& p) const {
    for (int i = 1; i < Points(); ++i)
        if (SLine(GetPoint(i - 1), GetPoint(i)).HitBy(p)) return true;
    return false;
}

SPoint SBezier::MidPoint() const {
    if (Points() <= 2) return SLine::MidPoint();
    return GetPoint(Points() / 2);
}

SPoint SBezier::GuardFieldPoint() const {
    if (Points() <= 2) return SLine::GuardFieldPoint();
    // The product is cut to a whole index: 16 samples give 3.2, so sample 3.
    return GetPoint(int(Points() * 0.2));
}

void SBezier::AddPath(PathSink& sink) const {
    AdjustControlPoints();
    sink.BeginPath();
    sink.MoveTo(GetPoint(0));
    sink.CurveTo(control_[1], control_[2], control_[3]);
}

void SBezier::AddPathEndingAt(PathSink& sink, SPoint const& end) const {
    // Kept in a local array, so control_ still belongs to the curve's own end.
    std::array<SPoint, 4> const control = ControlPointsBetween(StartPoint(), end);
    sink.BeginPath();
    sink.MoveTo(GetPoint(0));
    sink.CurveTo(control[1], control[2], control[3]);
}

void SBezier::ComputePoints(int n) {
    // The ends are taken before the list is cut back, so computing again keeps them.
    SPoint start = StartPoint();
    SPoint end = EndPoint();
    SetPoints(2);
    SetPoint(0, start);
    SetPoint(1, end);
    int steps = BezierPoints(start, end, n);
    // CalculateCurve reads control_, so the handles must be placed before it runs.
    AdjustControlPoints();
    if (steps >= 3) CalculateCurve(steps);
}

void SBezier::AdjustControlPoints() const {
    control_ = ControlPointsBetween(StartPoint(), EndPoint());
}

std::array<SPoint, 4> SBezier::ControlPointsBetween(SPoint const& s, SPoint const& e) const {
    std::array<SPoint, 4> control;
    double const d = distance_;
    control[0] = s;
    control[3] = e;
    // A loop ignores both slopes. Its handles reach twice the gap between the ends, so coinciding
    // ends collapse it to a point.
    if (IsLoop()) {
        double loop = (s - e).Distance();
        control[1] = SPoint(s.x, s.y + 2 * loop);
        control[2] = SPoint(e.x + 2 * loop, e.y);
        return control;
    }
    double const length = (s - e).Distance();
    double const k = 4 * d + 4;
    // Weighted toward the start; a distance of -3 would divide by zero, so it blends evenly.
    auto blend = [k](double u, double v) {
        return k + 8 == 0 ? (u + v) / 2 : (k * u + 8 * v) / (k + 8);
    };
    control[1] =
        startSlope_ != 0 ? SPoint(s.x, blend(s.y, e.y)) : SPoint(blend(s.x, e.x) - 10 * d, s.y);
    control[2] =
        endSlope_ != 0 ? SPoint(e.x, blend(s.y, e.y)) : SPoint(blend(s.x, e.x) + 10 * d, e.y);
    // The steep cases below replace the handle's y and shift its x by q. From (0, 0) to (30, 40)
    // length is 50 and q 12.5, so an end slope of 1000 puts control[2] at (17.5, 90).
    double const q = length / 4;
    if (endSlope_ > kSteep && e.y > s.y) {
        control[2].y = e.y + length;
        control[2].x += e.x > s.x ? -q : q;
    }
    if (endSlope_ < -kSteep && s.y > e.y) {
        control[2].y = e.y - length;
        control[2].x += e.x > s.x ? -q : q;
    }
    if (startSlope_ > kSteep && e.y > s.y) {
        control[1].y = e.y - 1.5 * length;
        control[1].x += e.x > s.x ? q : -q;
    }
    if (startSlope_ < -kSteep && s.y > e.y) {
        control[1].y = e.y + 1.5 * length;
        control[1].x += e.x > s.x ? q : -q;
    }
    return control;
}

int SBezier::BezierPoints(SPoint const& a, SPoint const& b, int n) const {
    double dx2 = (a.x - b.x) * (a.x - b.x);
    double dy2 = (a.y - b.y) * (a.y - b.y);
    if (dx2 < 1 || dy2 < 1 || std::sqrt(dx2 + dy2) < n) return 2;
    return 16;
}

void SBezier::CalculateCurve(int n) {
    SetPoints(n);
    SetPoint(0, control_[0]);
    double const dt = 1.0 / Points();
    if (dt < 1 && n - 1 >= 2) {
        double t = 0;
        for (int i = 1; i < n - 1; ++i) {
            t += dt;
            if (!(t < 1)) break;
            // Blending neighbours overwrites the array, so each sample starts from a fresh copy;
            // three passes reduce four points to the one on the curve.
            std::array<SPoint, 4> p = control_;
            for (int pass = 3; pass > 0; --pass)
                for (int j = 0; j < pass; ++j)
                    p[size_t(j)] = Lerp(p[size_t(j)], p[size_t(j + 1)], t);
            SetPoint(i, p[0]);
        }
    }
    SetPoint(Points() - 1, control_[3]);
}

}  // namespace plx
