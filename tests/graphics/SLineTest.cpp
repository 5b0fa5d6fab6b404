/*
 * Checks a line held as a list of points: reading and writing by index, resizing, bounds, moving,
 * copying and hit testing. Reads outside the list answer (0, 0) and writes there are dropped, so
 * callers need no index check of their own. The reported count and the stored list can differ
 * after a resize. Hit testing is checked together with the signed distance from the line.
 */
#include "graphics/SLine.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>

namespace plx {
namespace {

using test::operator<<;

TEST(SLineTest, DefaultLineIsEmptyAndAnswersNeutrally) {
    SLine line;
    EXPECT_EQ(line.Points(), 0);
    EXPECT_TRUE(line.GetPoints().empty());
    EXPECT_FALSE(line.IsLoop());
    // No points: reads answer (0, 0) rather than fail.
    EXPECT_EQ(line.StartPoint(), SPoint());
    EXPECT_EQ(line.EndPoint(), SPoint());
    EXPECT_EQ(line.MidPoint(), SPoint());
    EXPECT_EQ(line[5], SPoint());
    EXPECT_FALSE(line.HitBy(SPoint()));
    EXPECT_EQ(line.Bounds(), SRect());
}

TEST(SLineTest, SetPointsKeepsAtLeastTwoStoredPoints) {
    SLine line(SPoint(1, 2), SPoint(3, 4));
    // The reported count drops to 1 while two points stay stored. Hit testing goes by the count,
    // so even the remaining point does not hit.
    line.SetPoints(1);
    EXPECT_EQ(line.Points(), 1);
    EXPECT_EQ(line.GetPoints().size(), 2u);
    EXPECT_FALSE(line.HitBy(SPoint(1, 2)));
    line.SetPoints(4);
    EXPECT_EQ(line.Points(), 4);
    EXPECT_EQ(line.GetPoint(1), SPoint(3, 4));
    // Growing keeps the old points and fills the new places with (0, 0); a negative count, below,
    // is taken as 0.
    EXPECT_EQ(line.GetPoint(3), SPoint());
    line.SetPoints(-3);
    EXPECT_EQ(line.Points(), 0);
}

TEST(SLineTest, WritesOutsideTheListAreIgnored) {
    SLine line(0, 0, 10, 10);
    line.SetPoint(2, SPoint(5, 5));
    line.SetPoint(-1, SPoint(5, 5));
    EXPECT_EQ(line.GetPoints().size(), 2u);
    EXPECT_EQ(line.GetPoint(-1), SPoint());
    line.SetPoint(1, SPoint(7, 8));
    EXPECT_EQ(line[1], SPoint(7, 8));
}

TEST(SLineTest, GuardFieldAndMiddleOfAStraightLine) {
    SLine line(0, 0, 100, 0);
    EXPECT_EQ(line.GuardFieldPoint(), SPoint(20, 0));
    EXPECT_EQ(line.MidPoint(), SPoint(50, 0));
    EXPECT_EQ(line.GuardFieldAngle(), 0);
    // The angle keeps the direction, so a line pointing left gives pi, not the 0 that
    // SPoint::Angle would give for it.
    EXPECT_DOUBLE_EQ(SLine(0, 0, -10, 0).GuardFieldAngle(), std::numbers::pi);
}

TEST(SLineTest, EndPointGoesByTheList) {
    SLine line(1, 1, 9, 9);
    line.SetPoints(3);
    line.SetPoint(2, SPoint(20, 30));
    EXPECT_EQ(line.StartPoint(), SPoint(1, 1));
    EXPECT_EQ(line.EndPoint(), SPoint(20, 30));
}

TEST(SLineTest, BoundsAreWholeUnits) {
    SLine line(0.5, 2.5, 10.25, -3.5);
    line.SetPoints(3);
    line.SetPoint(2, SPoint(4, 20.1));
    // Low edges round down and high edges up: 0.5 to 0, -3.5 to -4, 10.25 to 11, 20.1 to 21. The
    // third point takes part as well.
    EXPECT_EQ(line.Bounds(), SRect(0, -4, 11, 21));
}

TEST(SLineTest, OffsetMovesEveryReportedPoint) {
    SLine line(0, 0, 10, 20);
    SLine copy = line;
    line.Offset(SPoint(5, -5));
    EXPECT_EQ(line.StartPoint(), SPoint(5, -5));
    EXPECT_EQ(line.EndPoint(), SPoint(15, 15));
    // The copy was made before the move and has its own points, so it stays where it was.
    EXPECT_EQ(copy.EndPoint(), SPoint(10, 20));
}

TEST(SLineTest, CopyKeepsTheLoopFlag) {
    SLine line(0, 0, 1, 1);
    line.IsLoop(true);
    SLine copy;
    copy = line;
    EXPECT_TRUE(copy.IsLoop());
    EXPECT_EQ(copy.Points(), 2);
}

// The distance is signed: negative where x is greater than y on the diagonal, positive on the
// other side.
struct DistanceCase {
    const char* name;
    SPoint p;
    double distance;
    bool hit;
};

class SLineDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(SLineDistanceTest, DiagonalLine) {
    auto const& c = GetParam();
    SLine line(0, 0, 100, 100);
    // Case coordinates are rounded to two decimals, hence the wide tolerance.
    EXPECT_NEAR(line.NormalDistance(c.p, line.StartPoint(), line.EndPoint()), c.distance, 0.01);
    EXPECT_EQ(line.HitBy(c.p), c.hit);
}

// (57.07, 42.93) is 7.07 off the middle in each axis, and 7.07 * sqrt(2) = 10. A distance of 10
// hits and 20 does not. (110, 110) is past the end but within 100 + 16, so it still counts as on
// the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SLineDistanceTest,
    ::testing::Values(DistanceCase{"TenBelow", SPoint(57.07, 42.93), -10, true},
                      DistanceCase{"TenAbove", SPoint(42.93, 57.07), 10, true},
                      DistanceCase{"TwentyBelow", SPoint(64.14, 35.86), -20, false},
                      DistanceCase{"TwentyAbove", SPoint(35.86, 64.14), 20, false},
                      DistanceCase{"OppositeCorner", SPoint(100, 0), -70.71, false},
                      DistanceCase{"OnTheLine", SPoint(30, 30), 0, true},
                      DistanceCase{"AtTheStart", SPoint(0, 0), 0, true},
                      // 20 beyond the rectangle widened by 16: outside, far away.
                      DistanceCase{"BeyondTheEnd", SPoint(136, 136), 9999, false},
                      DistanceCase{"JustInsideTheWidening", SPoint(110, 110), 0, true}),
    test::CaseName());

}  // namespace
}  // namespace plx
