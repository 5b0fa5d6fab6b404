/*
 * Checks how a cubic curve turns its two ends, slopes and control distance into handles, sample
 * points, hit answers and a drawn path. The tests set slopes and distance first, then place or
 * adjust the handles, and sample last, because the samples are taken from the handles. Expected
 * handles are worked out by hand from the chord, while samples are compared with a separate
 * Bernstein evaluation. The closing table test records path calls in a sink, so two ways of moving
 * the end can be compared call by call.
 */
#include "graphics/SBezier.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace plx {
namespace {

// The cubic by its Bernstein form, to check the sampling against.
SPoint Cubic(std::array<SPoint, 4> const& c, double t) {
    // The four weights add up to 1 for any t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    double u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) +
           c[3] * (t * t * t);
}

// Handles contain thirds such as 200/3, which a double cannot hold exactly, so points are compared
// within a tolerance instead of with ==.
void ExpectNear(SPoint a, SPoint b, double tolerance = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

struct CountCase {
    SPoint a, b;
    int n;
    int points;
    friend std::ostream& operator<<(std::ostream& os, CountCase const& c) {
        return os << c.a.DebugString() << "-" << c.b.DebugString() << " n=" << c.n;
    }
};

class SBezierCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(SBezierCountTest, NearlyStraightOrShortCurvesStayTwoPoints) {
    auto const& c = GetParam();
    // Asked of an empty curve, so the count has to come from the arguments alone.
    EXPECT_EQ(SBezier().BezierPoints(c.a, c.b, c.n), c.points);
}

// The first two chords are 40 long but less than 1 wide or high, and count as straight. {10, 10}
// is about 14.1 long, less than n = 20. The last two rows share a chord of length 50 and differ
// only in n: 20 gives 16 points, 51 gives 2.
INSTANTIATE_TEST_SUITE_P(Cases, SBezierCountTest,
                         ::testing::Values(CountCase{{0, 0}, {0.5, 40}, 20, 2},
                                           CountCase{{0, 0}, {40, 0.9}, 20, 2},
                                           CountCase{{0, 0}, {10, 10}, 20, 2},
                                           CountCase{{0, 0}, {30, 40}, 20, 16},
                                           CountCase{{0, 0}, {30, 40}, 51, 2}));

TEST(SBezierTest, SamplesSixteenPointsOfTheCubic) {
    SBezier curve(SPoint(0, 0), SPoint(100, 100));
    curve.SetSlope(0, 0);
    curve.PlaceControlPoints(0);
    curve.ComputePoints(20);
    ASSERT_EQ(curve.Points(), 16);
    EXPECT_EQ(curve[0], SPoint(0, 0));
    EXPECT_EQ(curve[15], SPoint(100, 100));

    // Horizontal exits with distance 0: both handles two thirds of the way across.
    auto const& c = curve.GetControlPoints();
    ExpectNear(c[1], SPoint(200.0 / 3, 0));
    ExpectNear(c[2], SPoint(200.0 / 3, 100));
    // t = 1/16 ... 14/16, then the end point: 15/16 is not sampled.
    for (int i = 1; i <= 14; ++i) ExpectNear(curve[i], Cubic(c, i / 16.0));

    // Sample 8 lies at t = 8/16, the middle of the parameter range, and sample 3 at t = 3/16.
    EXPECT_EQ(curve.MidPoint(), curve[8]);
    EXPECT_EQ(curve.GuardFieldPoint(), curve[3]);
}

TEST(SBezierTest, HandlesFollowTheSlopesAndDistance) {
    SBezier curve(SPoint(0, 0), SPoint(120, 60));
    curve.SetSlope(1, 0);
    curve.PlaceControlPoints(2);  // k = 12: blend(u, v) = (12u + 8v) / 20
    curve.AdjustControlPoints();
    auto const& c = curve.GetControlPoints();
    // A start slope of 1 puts the handle straight under the start, at blend(0, 60) = 8 * 60 / 20 =
    // 24. An end slope of 0 keeps the other handle at the end's height, with x = blend(0, 120) =
    // 960 / 20 = 48 plus 20.
    ExpectNear(c[1], SPoint(0, 24));
    ExpectNear(c[2], SPoint(48 + 20, 60));
}

TEST(SBezierTest, SteepExitsPullTheHandlesOut) {
    SBezier curve(SPoint(0, 0), SPoint(30, 40));  // D = 50, q = 12.5
    curve.SetSlope(1000, 1000);
    curve.AdjustControlPoints();
    auto const& c = curve.GetControlPoints();
    // k = 4, blend(0, 40) = 320 / 12, before the steep exits move both handles.
    ExpectNear(c[1], SPoint(12.5, 40 - 75));
    // The handles move q inward in x. In y both are measured from the end's 40: the first goes 1.5
    // * D = 75 back past the start, the second D = 50 beyond the end.
    ExpectNear(c[2], SPoint(30 - 12.5, 90));

    // A slope of 999 is still ordinary, so the limit lies above 999 and no higher than 1000. Both
    // handles then stay over their own ends in x, at the blended height.
    SBezier notSteep(SPoint(0, 0), SPoint(30, 40));
    notSteep.SetSlope(999, 999);
    notSteep.AdjustControlPoints();
    ExpectNear(notSteep.GetControlPoints()[1], SPoint(0, 320.0 / 12));
    ExpectNear(notSteep.GetControlPoints()[2], SPoint(30, 320.0 / 12));

    SBezier upward(SPoint(0, 40), SPoint(30, 0));
    upward.SetSlope(-1000, -1000);
    upward.AdjustControlPoints();
    // The upward curve mirrors the signs, again from the end's y, now 0: 0 + 75 and 0 - 50.
    ExpectNear(upward.GetControlPoints()[1], SPoint(12.5, 75));
    ExpectNear(upward.GetControlPoints()[2], SPoint(30 - 12.5, -50));
}

TEST(SBezierTest, LoopHandlesGoBelowTheStartAndRightOfTheEnd) {
    SBezier curve(SPoint(10, 10), SPoint(13, 14));  // L = 5
    curve.IsLoop(true);
    curve.SetSlope(1, 1);
    curve.AdjustControlPoints();
    auto const& c = curve.GetControlPoints();
    // Each handle lies 2 * L = 10 from its own end: 10 + 10 down from the start, 13 + 10 to the
    // right of the end.
    EXPECT_EQ(c[1], SPoint(10, 20));
    EXPECT_EQ(c[2], SPoint(23, 14));
}

TEST(SBezierTest, ComputingAgainKeepsTheEnds) {
    SBezier curve(SPoint(0, 0), SPoint(100, 100));
    curve.ComputePoints(20);
    // The list holds 16 points by now, so the end has to come from the last one; index 1 is a
    // sample near the start.
    curve.ComputePoints(20);
    ASSERT_EQ(curve.Points(), 16);
    EXPECT_EQ(curve.StartPoint(), SPoint(0, 0));
    EXPECT_EQ(curve.EndPoint(), SPoint(100, 100));
}

TEST(SBezierTest, TwoPointCurveAnswersPointsAlongItsChord) {
    SBezier curve(SPoint(0, 0), SPoint(10, 0));
    curve.ComputePoints(20);
    ASSERT_EQ(curve.Points(), 2);
    // The chord of 10 is shorter than 20, so no samples exist to pick from. The answers are
    // interpolated instead, at one half and one fifth of the way.
    EXPECT_EQ(curve.MidPoint(), SPoint(5, 0));
    EXPECT_EQ(curve.GuardFieldPoint(), SPoint(2, 0));
}

TEST(SBezierTest, HitOnTheSampledPolylineOnly) {
    SBezier curve(SPoint(0, 0), SPoint(100, 100));
    curve.ComputePoints(20);
    EXPECT_TRUE(curve.HitBy(curve[8]));
    EXPECT_TRUE(curve.HitBy(curve[8] + SPoint(0, 10)));
    // This corner lies on the bounding box of the curve but far from the polyline, so a test of
    // the box alone would wrongly hit.
    EXPECT_FALSE(curve.HitBy(SPoint(0, 100)));
    EXPECT_FALSE(SBezier().HitBy(SPoint()));
}

TEST(SBezierTest, OffsetReplacesTheControlPoints) {
    SBezier curve(SPoint(0, 0), SPoint(100, 100));
    curve.ComputePoints(20);
    curve.Offset(SPoint(10, 20));
    EXPECT_EQ(curve.StartPoint(), SPoint(10, 20));
    EXPECT_EQ(curve.EndPoint(), SPoint(110, 120));
    // The outer control points must move along with the samples, or a path drawn from them would
    // start at the old place.
    EXPECT_EQ(curve.GetControlPoints()[0], SPoint(10, 20));
    EXPECT_EQ(curve.GetControlPoints()[3], SPoint(110, 120));
}

TEST(SBezierTest, DistanceThatWouldDivideByZeroStaysFinite) {
    SBezier curve(SPoint(0, 0), SPoint(100, 50));
    curve.SetSlope(1, 1);
    // The k values used above, 4 at distance 0 and 12 at distance 2, fit k = 4 + 4 * distance. At
    // -3 that gives -8, and the blend's divisor k + 8 becomes 0.
    curve.PlaceControlPoints(-3);
    curve.ComputePoints(20);
    for (SPoint const& p : curve.GetControlPoints()) {
        EXPECT_TRUE(std::isfinite(p.x));
        EXPECT_TRUE(std::isfinite(p.y));
    }
}

TEST(SBezierTest, ConstructionFromALineClearsTheSlopes) {
    SLine line(0, 0, 5, 5);
    line.IsLoop(true);
    SBezier curve(line);
    // Building from a line takes over its loop flag but starts with zero slopes and distance,
    // whereas copying a curve, below, keeps its slopes.
    EXPECT_TRUE(curve.IsLoop());
    EXPECT_EQ(curve.StartSlope(), 0);
    EXPECT_EQ(curve.ControlDistance(), 0);
    curve.SetSlope(2, 3);
    SBezier copy(curve);
    EXPECT_EQ(copy.EndSlope(), 3);
}

// The segments a path sink is given, with their points exactly.
struct Segment {
    std::string kind;
    std::vector<SPoint> points;
    // Points compare exactly, yet DebugString prints two decimals, so two segments reported as
    // different can look alike in a failure message.
    bool operator==(Segment const&) const = default;
    friend std::ostream& operator<<(std::ostream& os, Segment const& s) {
        os << s.kind;
        for (SPoint const& p : s.points) os << " " << p.DebugString();
        return os;
    }
};

// Records each path call in order, so a missing, extra or reordered call shows up as a difference
// between two lists.
class SegmentSink final : public PathSink {
public:
    void BeginPath() override { segments.push_back({"begin", {}}); }
    void MoveTo(SPoint const& p) override { segments.push_back({"move", {p}}); }
    void LineTo(SPoint const& p) override { segments.push_back({"line", {p}}); }
    void CurveTo(SPoint const& c1, SPoint const& c2, SPoint const& end) override {
        segments.push_back({"curve", {c1, c2, end}});
    }
    void ClosePath() override { segments.push_back({"close", {}}); }

    std::vector<Segment> segments;
};

struct EndCase {
    char const* name;
    SPoint a, b;
    double startSlope, endSlope, distance;
    bool loop;
    SPoint moved;  // where the end goes
    friend std::ostream& operator<<(std::ostream& os, EndCase const& c) { return os << c.name; }
};

class SBezierEndingAtTest : public ::testing::TestWithParam<EndCase> {};

// A link's stroke stops short of its end: the path with the end moved is the very path a copy
// with that end gives, and the curve, its samples and its handles stay as they were.
TEST_P(SBezierEndingAtTest, GivesTheCopysPathAndLeavesTheCurve) {
    EndCase const& c = GetParam();
    SBezier curve(c.a, c.b);
    curve.IsLoop(c.loop);
    curve.SetSlope(c.startSlope, c.endSlope);
    curve.PlaceControlPoints(c.distance);
    curve.ComputePoints(20);
    // Taken by value before any path is drawn; references would follow the curve and hide a change
    // to it.
    std::vector<SPoint> const samples = curve.GetPoints();
    std::array<SPoint, 4> const handles = curve.GetControlPoints();

    SBezier copy = curve;
    // The index comes from the current count, which reaches the end point whether the curve has 16
    // points or 2.
    copy.SetPoint(copy.Points() - 1, c.moved);
    SegmentSink expected;
    copy.AddPath(expected);
    SegmentSink moved;
    curve.AddPathEndingAt(moved, c.moved);

    // Equality is exact, so both routes must arrive at the same doubles, not merely close ones.
    EXPECT_EQ(moved.segments, expected.segments);
    EXPECT_EQ(curve.GetPoints(), samples);
    EXPECT_EQ(curve.GetControlPoints(), handles);
}

// The rows cover the ways handles are chosen: flat and ordinary slopes, steep ones of either sign,
// a loop, and distance -3, where the blend's divisor would be zero.
INSTANTIATE_TEST_SUITE_P(
    Curves, SBezierEndingAtTest,
    ::testing::Values(EndCase{"sideways", {0, 0}, {200, 120}, 0, 0, 2, false, {190, 115}},
                      EndCase{"slopes", {0, 0}, {200, 120}, 1, 1, 0, false, {200, 108}},
                      EndCase{"steepDown", {0, 0}, {30, 40}, 1000, 1000, 1, false, {30, 28}},
                      EndCase{"steepUp", {0, 40}, {30, 0}, -1000, -1000, 0, false, {30, 12}},
                      EndCase{"loop", {10, 10}, {13, 14}, 1, 1, 0, true, {25, 14}},
                      EndCase{"evenBlend", {0, 0}, {100, 50}, 1, 1, -3, false, {90, 50}}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
