/*
 * Measures how far another note's rectangle lies from the one kept at construction, by one edge,
 * centre or gap per subclass. Distance turns a note into its map rectangle and hands it to the
 * virtual DistanceTo, where the subclass compares it with Rect(). Results are absolute, so smaller
 * means closer and the direction is lost.
 */
#include "mapview/EdgeMatcher.h"

#include <cmath>

#include "model/NodePosition.h"

namespace plx {

namespace {

// Neither lies wholly right of the other.
bool OverlapHorizontally(SRect const& a, SRect const& b) {
    // Ranges 0 to 10 and 10 to 20 overlap, since equal edges fail both strict tests.
    return !(b.Left() > a.Right() || a.Left() > b.Right());
}

}  // namespace

EdgeMatcher::EdgeMatcher(Node const* reference) : rect_(NodePosition(reference).MapRect()) {}

double EdgeMatcher::Distance(Node const* candidate) const {
    return DistanceTo(NodePosition(candidate).MapRect());
}

double TopEdgeMatcher::DistanceTo(SRect const& c) const { return std::abs(Rect().Top() - c.Top()); }

double BottomEdgeMatcher::DistanceTo(SRect const& c) const {
    return std::abs(Rect().Bottom() - c.Bottom());
}

double LeftEdgeMatcher::DistanceTo(SRect const& c) const {
    return std::abs(Rect().Left() - c.Left());
}

double RightEdgeMatcher::DistanceTo(SRect const& c) const {
    return std::abs(Rect().Right() - c.Right());
}

double XCenterMatcher::DistanceTo(SRect const& c) const {
    return std::abs(c.Center().x - Rect().Center().x);
}

double YCenterMatcher::DistanceTo(SRect const& c) const {
    return std::abs(c.Center().y - Rect().Center().y);
}

double LeftSpacingEdgeMatcher::DistanceTo(SRect const& c) const {
    return std::abs(Rect().Left() - c.Right());
}

double RightSpacingEdgeMatcher::DistanceTo(SRect const& c) const {
    return std::abs(c.Left() - Rect().Right());
}

double BottomSpacingEdgeMatcher::DistanceTo(SRect const& c) const {
    // A note off to the side must not win on a small vertical gap, so kFar rules it out.
    if (!OverlapHorizontally(Rect(), c)) return kFar;
    return std::abs(Rect().Bottom() - c.Top());
}

double TopSpacingEdgeMatcher::DistanceTo(SRect const& c) const {
    if (!OverlapHorizontally(Rect(), c)) return kFar;
    return std::abs(Rect().Top() - c.Bottom());
}

}  // namespace plx
