#pragma once

// One nearest-edge question about a moving note: the matcher keeps the note's map rectangle and
// measures, for any other note, one distance in map units (its top edge from ours, the gap to a
// note on our left, ...). The note index asks it of the notes near the moving one and keeps the
// closest.

#include "graphics/SRect.h"

namespace plx {

class Node;

class EdgeMatcher {
public:
    // No distance: larger than any tolerance the guides use.
    static constexpr double kFar = 9999.0;

    explicit EdgeMatcher(Node const* reference);
    virtual ~EdgeMatcher() = default;

    // The distance of the candidate in this matcher's measure.
    double Distance(Node const* candidate) const;
    // The same measure of a candidate's map rectangle.
    virtual double DistanceTo(SRect const& /*candidate*/) const { return kFar; }

    SRect const& Rect() const { return rect_; }
    void SetRect(SRect const& rect) { rect_ = rect; }

private:
    SRect rect_;
};

class TopEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

class BottomEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

class LeftEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

class RightEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

class XCenterMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

class YCenterMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

// The gap between the candidate's right edge and our left edge.
class LeftSpacingEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

// The gap between our right edge and the candidate's left edge.
class RightSpacingEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

// The gap to a note below that overlaps us horizontally (touching edges count).
class BottomSpacingEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

// The gap to a note above that overlaps us horizontally (touching edges count).
class TopSpacingEdgeMatcher : public EdgeMatcher {
public:
    using EdgeMatcher::EdgeMatcher;
    double DistanceTo(SRect const& candidate) const override;
};

}  // namespace plx
