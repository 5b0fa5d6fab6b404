/*
 * Stores a polyline and answers its geometry: ends, bounds, hits and outline. The stored list and
 * count_ are separate: loops run over count_, while index checks and EndPoint go by the list. Code
 * that resizes must go through SetPoints to keep both in step.
 */
#include "graphics/SLine.h"

#include <algorithm>
#include <cmath>

namespace plx {

namespace {

constexpr double kHitDistance = 16;
constexpr double kFarAway = 9999.0;

}  // namespace

SLine::SLine(SPoint const& a, SPoint const& b) {
    SetPoints(2);
    points_[0] = a;
    points_[1] = b;
}

void SLine::SetPoints(int n) {
    points_.resize(size_t(std::max(n, 2)));
    count_ = std::max(n, 0);
}

SPoint SLine::GetPoint(int i) const {
    if (i < 0 || size_t(i) >= points_.size()) return {};
    return points_[size_t(i)];
}

void SLine::SetPoint(int i, SPoint const& p) {
    if (i < 0 || size_t(i) >= points_.size()) return;
    points_[size_t(i)] = p;
}

SPoint SLine::EndPoint() const { return points_.empty() ? SPoint() : points_.back(); }

double SLine::GuardFieldAngle() const {
    SPoint d = EndPoint() - StartPoint();
    return std::atan2(d.y, d.x);
}

SRect SLine::Bounds() const {
    SRect box(GetPoint(0), GetPoint(0));
    for (int i = 1; i < count_; ++i) box = box.Union(GetPoint(i));
    return box;
}

void SLine::Offset(SPoint const& d) {
    for (int i = 0; i < count_; ++i) SetPoint(i, GetPoint(i) + d);
    // Virtual, so a curve's handles follow the moved ends.
    AdjustControlPoints();
}

double SLine::NormalDistance(SPoint const& p, SPoint const& a, SPoint const& b) const {
    SRect box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    box.Inflate(kHitDistance, kHitDistance);
    if (!box.PtInRect(p)) return kFarAway;
    SPoint v = p - a;
    // Angle() ignores sense, which can flip the sine's sign but not its size, so HitBy takes the
    // absolute value. For a (0, 0), b (10, 0) and p (3, 4) this is 5 * 0.8 = 4.
    return v.Distance() * std::sin(v.Angle() - (b - a).Angle());
}

void SLine::AddPath(PathSink& sink) const {
    if (count_ < 2) return;
    sink.BeginPath();
    sink.MoveTo(GetPoint(0));
    for (int i = 1; i < count_; ++i) sink.LineTo(GetPoint(i));
}

bool SLine::HitBy(SPoint const& p) const {
    if (count_ < 2) return false;
    return std::fabs(NormalDistance(p, StartPoint(), EndPoint())) < kHitDistance;
}

}  // namespace plx
