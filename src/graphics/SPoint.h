#pragma once

// A point of the drawing framework: two doubles in the view's own units. Views are flipped, so a
// larger y lies lower on the screen.

#include <cstdint>
#include <string>

namespace plx {

class SRect;

// The legacy 16-bit point record that some stored values and undo records still carry.
struct Point {
    int16_t v = 0;  // vertical
    int16_t h = 0;  // horizontal
    friend bool operator==(Point const&, Point const&) = default;
};

// v truncated toward zero into a legacy 16-bit coordinate; values beyond the range stop at its
// ends and NaN gives 0, so a far-off point never wraps round to the other side.
int16_t ToLegacyCoordinate(double v);

class SPoint {
public:
    double x = 0;
    double y = 0;

    constexpr SPoint() = default;
    constexpr SPoint(double px, double py) : x(px), y(py) {}
    // From the legacy record: h becomes x, v becomes y.
    constexpr explicit SPoint(Point p) : x(p.h), y(p.v) {}

    constexpr SPoint operator+(SPoint const& p) const { return {x + p.x, y + p.y}; }
    constexpr SPoint operator-(SPoint const& p) const { return {x - p.x, y - p.y}; }
    // A number added to or taken from both coordinates.
    constexpr SPoint operator+(double f) const { return {x + f, y + f}; }
    constexpr SPoint operator-(double f) const { return {x - f, y - f}; }
    constexpr SPoint operator-() const { return {-x, -y}; }
    constexpr SPoint operator*(double f) const { return {x * f, y * f}; }
    constexpr SPoint operator/(double f) const { return {x / f, y / f}; }
    constexpr bool operator==(SPoint const& p) const { return x == p.x && y == p.y; }
    constexpr bool operator!=(SPoint const& p) const { return !(*this == p); }

    double DistanceTo(SPoint const& p) const;
    // Length of the vector from the origin.
    double Distance() const;
    // atan(y / x) in radians, between -pi/2 and pi/2: a direction without its sense, which is
    // what the link geometry wants. x of exactly 0 counts as 0.0000001.
    double Angle() const;
    // The point moved into r (edges included).
    SPoint Pin(SRect const& r) const;

    // "{x: 1.00 y: 2.50}"
    std::string DebugString() const;
    // Each coordinate through ToLegacyCoordinate.
    Point AsPoint() const;
};

}  // namespace plx
