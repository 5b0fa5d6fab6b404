/*
 * Checks point arithmetic, lengths, angles, clamping to a rectangle, the debug text and conversion
 * to and from the 16-bit legacy point.
 */
#include "graphics/SPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "graphics/SRect.h"

namespace plx {
namespace {

TEST(SPointTest, Arithmetic) {
    SPoint a(3, 4), b(1, -2);
    EXPECT_EQ(a + b, SPoint(4, 2));
    EXPECT_EQ(a - b, SPoint(2, 6));
    // A plain number is added to both coordinates.
    EXPECT_EQ(a + 1.5, SPoint(4.5, 5.5));
    EXPECT_EQ(a - 1, SPoint(2, 3));
    EXPECT_EQ(-a, SPoint(-3, -4));
    EXPECT_EQ(a * 2, SPoint(6, 8));
    EXPECT_EQ(a / 2, SPoint(1.5, 2));
    EXPECT_NE(a, b);
    EXPECT_EQ(SPoint(), SPoint(0, 0));
}

TEST(SPointTest, Distances) {
    EXPECT_DOUBLE_EQ(SPoint(3, 4).Distance(), 5);
    EXPECT_DOUBLE_EQ(SPoint(1, 1).DistanceTo(SPoint(4, 5)), 5);
}

TEST(SPointTest, AngleIgnoresTheSenseOfTheDirection) {
    // atan, not atan2: opposite directions share an angle, and a vertical one stays just under
    // pi/2.
    EXPECT_DOUBLE_EQ(SPoint(-1, -1).Angle(), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(SPoint(1, 1).Angle(), std::numbers::pi / 4);
    double vertical = SPoint(0, 5).Angle();
    EXPECT_LT(vertical, std::numbers::pi / 2);
    EXPECT_NEAR(vertical, std::numbers::pi / 2, 1e-7);
    // With no direction at all the answer is 0 instead of the NaN that 0 / 0 would lead to.
    EXPECT_EQ(SPoint(0, 0).Angle(), 0);
}

TEST(SPointTest, PinKeepsThePointInsideTheRectangle) {
    SRect r(10, 20, 110, 70);
    EXPECT_EQ(SPoint(50, 30).Pin(r), SPoint(50, 30));
    EXPECT_EQ(SPoint(0, 0).Pin(r), SPoint(10, 20));
    // Each coordinate is clamped by itself, and the right and bottom edges count as inside.
    EXPECT_EQ(SPoint(200, 100).Pin(r), SPoint(110, 70));
    EXPECT_EQ(SPoint(110, 70).Pin(r), SPoint(110, 70));
}

TEST(SPointTest, DebugStringHasTwoDecimals) {
    EXPECT_EQ(SPoint(1, 2.5).DebugString(), "{x: 1.00 y: 2.50}");
    // -0.004 rounds to zero and must print without a minus sign.
    EXPECT_EQ(SPoint(-0.004, 1e3).DebugString(), "{x: 0.00 y: 1000.00}");
}

TEST(SPointTest, LegacyPointTruncatesAndStopsAtTheRangeEnds) {
    // The legacy record lists the vertical coordinate first. Fractions are cut toward zero, so 3.9
    // becomes 3 and -2.7 becomes -2.
    EXPECT_EQ(SPoint(3.9, -2.7).AsPoint(), (Point{-2, 3}));
    EXPECT_EQ(SPoint(40000, -40000).AsPoint(), (Point{-32768, 32767}));
    // NaN has no nearest value and becomes 0, while infinity stops at 32767.
    EXPECT_EQ(SPoint(std::numeric_limits<double>::quiet_NaN(), HUGE_VAL).AsPoint(),
              (Point{32767, 0}));
    EXPECT_EQ(SPoint(Point{7, -3}), SPoint(-3, 7));
}

}  // namespace
}  // namespace plx
