/*
 * Measures, clamps and prints points, and narrows them to 16-bit records.
 */
#include "graphics/SPoint.h"

#include <cmath>

#include "graphics/SRect.h"
#include "platform/core/NumberText.h"

namespace plx {

int16_t ToLegacyCoordinate(double v) {
    // NaN fails both range tests below, and converting it or an out-of-range double to an integer
    // is undefined, so these checks precede the cast.
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    if (v <= INT16_MIN) return INT16_MIN;
    if (v >= INT16_MAX) return INT16_MAX;
    return static_cast<int16_t>(v);
}

double SPoint::DistanceTo(SPoint const& p) const { return (*this - p).Distance(); }

double SPoint::Distance() const { return std::sqrt(x * x + y * y); }

double SPoint::Angle() const { return std::atan(y / (x == 0 ? 0.0000001 : x)); }

SPoint SPoint::Pin(SRect const& r) const {
    SPoint p = *this;
    // The last test on each axis wins: in an inverted rectangle, Right decides x and Top decides
    // y.
    if (r.Left() > p.x) p.x = r.Left();
    if (p.x > r.Right()) p.x = r.Right();
    if (p.y > r.Bottom()) p.y = r.Bottom();
    if (r.Top() > p.y) p.y = r.Top();
    return p;
}

std::string SPoint::DebugString() const {
    return "{x: " + number_text::FormatFixed(x, 2) + " y: " + number_text::FormatFixed(y, 2) + "}";
}

Point SPoint::AsPoint() const { return Point{ToLegacyCoordinate(y), ToLegacyCoordinate(x)}; }

}  // namespace plx
