/*
 * Checks a rectangle's edges, sizes, set operations, platform conversions and stored text form.
 * Constructor arguments are edges in the order left, top, right, bottom, while the legacy record
 * starts with top. Rounding depends on the operation: union and the platform conversions go
 * outward to whole units, intersection stays exact, and the legacy record rounds to nearest. Text
 * is read in two ways: a strict reader that reports failure, and a constructor that keeps the
 * numbers it could read.
 */
#include "graphics/SRect.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>

namespace plx {
namespace {

using test::operator<<;

TEST(SRectTest, EdgesFromLeftTopRightBottom) {
    SRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Left(), 10);
    EXPECT_EQ(r.Top(), 20);
    EXPECT_EQ(r.Right(), 110);
    EXPECT_EQ(r.Bottom(), 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(SRect(SPoint(10, 20), SPoint(110, 70)), r);
    SRect s;
    s.Set(10, 20, 110, 70);
    EXPECT_EQ(s, r);
    // The legacy record runs top, left, bottom, right, so its numbers look swapped in pairs beside
    // the edge form.
    EXPECT_EQ(SRect(MacRect{20, 10, 70, 110}), r);
}

TEST(SRectTest, EdgeSettersKeepTheOppositeEdgeOrTheOrigin) {
    SRect r(10, 20, 110, 70);
    // Moving the left or top edge leaves the opposite edge in place and changes the size: 110 - 0
    // = 110 wide.
    r.SetLeft(0);
    EXPECT_EQ(r.Width(), 110);
    EXPECT_EQ(r.Right(), 110);
    r.SetTop(0);
    EXPECT_EQ(r.Height(), 70);
    EXPECT_EQ(r.Bottom(), 70);
    // Moving the right or bottom edge leaves the origin in place, as setting the width or height
    // does.
    r.SetRight(50);
    r.SetBottom(40);
    EXPECT_EQ(r, SRect(0, 0, 50, 40));
    r.SetWidth(5);
    r.SetHeight(6);
    EXPECT_EQ(r, SRect(0, 0, 5, 6));
}

TEST(SRectTest, InsetInflateAndOffset) {
    SRect r(0, 0, 100, 50);
    SRect inset = r;
    // The amount applies to each side, so 100 by 50 shrinks to 90 by 40 around the same center.
    inset.Inset(5, 5);
    EXPECT_EQ(inset, SRect(5, 5, 95, 45));
    EXPECT_EQ(inset.Center(), r.Center());

    SRect grown = r;
    grown.Inflate(16, 16);
    EXPECT_EQ(grown, SRect(-16, -16, 116, 66));

    SRect moved = r;
    moved.Offset(3, -4);
    EXPECT_EQ(moved, SRect(3, -4, 103, 46));
    moved.Offset(SPoint(-3, 4));
    EXPECT_EQ(moved, r);
}

TEST(SRectTest, Scaling) {
    SRect r(1, 2, 3, 5);
    // Scaling multiplies the origin as well as the size, so the rectangle moves unless it starts
    // at (0, 0).
    EXPECT_EQ(r * 2, SRect(2, 4, 6, 10));
    r.ScaleBy(0.5);
    EXPECT_EQ(r, SRect(0.5, 1, 1.5, 2.5));
}

TEST(SRectTest, CornersAndMiddles) {
    SRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Center(), SPoint(60, 45));
    EXPECT_EQ(r.MidLeft(), SPoint(10, 45));
    EXPECT_EQ(r.MidRight(), SPoint(110, 45));
    EXPECT_EQ(r.MidTop(), SPoint(60, 20));
    EXPECT_EQ(r.MidBottom(), SPoint(60, 70));
    EXPECT_EQ(r.TopLeft(), SPoint(10, 20));
    EXPECT_EQ(r.TopRight(), SPoint(110, 20));
    EXPECT_EQ(r.BotRight(), SPoint(110, 70));
    EXPECT_EQ(r.BotLeft(), SPoint(10, 70));
}

TEST(SRectTest, RandomPointLiesInside) {
    SRect r(10, 20, 110, 70);
    // The point is random, so many draws are tried; points on an edge pass too.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(r.PtInRect(r.RandomPoint()));
}

TEST(SRectTest, EmptinessAndOrientation) {
    EXPECT_TRUE(SRect().IsEmpty());
    EXPECT_TRUE(SRect(0, 0, 0, 10).IsEmpty());
    // The bottom lies above the top here, giving a height of -5; negative sizes count as empty
    // just as zero does.
    EXPECT_TRUE(SRect(0, 10, 10, 5).IsEmpty());
    EXPECT_FALSE(SRect(0, 0, 1, 1).IsEmpty());
    EXPECT_TRUE(!SRect(0, 0, 0, 10));
    EXPECT_TRUE(static_cast<bool>(SRect(0, 0, 1, 1)));
    // A square counts as horizontal, so exactly one answer holds when width and height are equal.
    EXPECT_TRUE(SRect(0, 0, 10, 10).IsHorizontal());
    EXPECT_TRUE(SRect(0, 0, 20, 10).IsHorizontal());
    EXPECT_FALSE(SRect(0, 0, 10, 20).IsHorizontal());
}

TEST(SRectTest, EdgesBelongToTheRectangle) {
    SRect r(10, 20, 110, 70);
    // All four edges are part of the rectangle for points, unlike for Overlaps, where a shared
    // edge is not enough.
    EXPECT_TRUE(r.PtInRect(SPoint(110, 70)));
    EXPECT_TRUE(r.HitBy(SPoint(10, 20)));
    EXPECT_FALSE(r.HitBy(SPoint(110.001, 50)));
    EXPECT_FALSE(r.HitBy(SPoint(50, 19.999)));
}

TEST(SRectTest, UnionRoundsOutwardToWholeUnits) {
    // Low edges go down and high edges up even where the other operand sets the far side: 0.5
    // becomes 0.
    EXPECT_EQ(SRect(0.5, 0.5, 1.5, 1.5).Union(SRect(3, 3, 4, 4)), SRect(0, 0, 4, 4));
    // Points united one by one make a bounding box.
    SRect box(SPoint(5, 5), SPoint(5, 5));
    // The starting rectangle has no size but still counts as a point, which keeps 5 as the top and
    // right edge. -2.5 goes down to -3 and 9.2 up to 10.
    box = box.Union(SPoint(-2.5, 7)).Union(SPoint(3, 9.2));
    EXPECT_EQ(box, SRect(-3, 5, 5, 10));
}

TEST(SRectTest, IntersectIsExact) {
    // The fractional corner survives, in contrast to Union, which would widen it to whole units.
    EXPECT_EQ(SRect(0, 0, 10, 10).Intersect(SRect(5.5, 2.5, 20, 8)), SRect(5.5, 2.5, 10, 8));
    EXPECT_TRUE(SRect(0, 0, 10, 10).Intersect(SRect(20, 20, 30, 30)).IsEmpty());
}

struct OverlapCase {
    const char* name;
    SRect a, b;
    bool overlaps;
    bool contains;
};

class SRectOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(SRectOverlapTest, OverlapsAndContains) {
    auto const& c = GetParam();
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
    // Overlap must not depend on which rectangle is asked; containment does, so it is checked one
    // way only.
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
    EXPECT_EQ(c.a.Contains(c.b), c.contains);
}

// Touching edges or corners do not overlap, because the shared area is zero. For the same reason a
// zero-size rectangle inside is contained but does not overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, SRectOverlapTest,
    ::testing::Values(
        OverlapCase{"Itself", SRect(0, 0, 10, 10), SRect(0, 0, 10, 10), true, true},
        OverlapCase{"Inside", SRect(0, 0, 10, 10), SRect(2, 2, 8, 8), true, true},
        OverlapCase{"InsideOnAnEdge", SRect(0, 0, 10, 10), SRect(0, 2, 10, 8), true, true},
        OverlapCase{"CrossingAnEdge", SRect(0, 0, 10, 10), SRect(5, 5, 15, 8), true, false},
        OverlapCase{"SharingTheRightEdge", SRect(0, 0, 10, 10), SRect(10, 0, 20, 10), false, false},
        OverlapCase{"SharingTheBottomEdge", SRect(0, 0, 10, 10), SRect(0, 10, 10, 20), false,
                    false},
        OverlapCase{"TouchingAtACorner", SRect(0, 0, 10, 10), SRect(10, 10, 20, 20), false, false},
        OverlapCase{"Apart", SRect(0, 0, 10, 10), SRect(30, 30, 40, 40), false, false},
        OverlapCase{"PointInside", SRect(0, 0, 10, 10), SRect(5, 5, 5, 5), false, true},
        // A zero-size rectangle beyond the bottom right must not count as inside.
        OverlapCase{"PointOutside", SRect(10, 10, 20, 20), SRect(30, 30, 30, 30), false, false},
        OverlapCase{"OriginOutside", SRect(10, 10, 20, 20), SRect(), false, false}),
    test::CaseName());

TEST(SRectTest, PlatformConversionsRoundOutward) {
    EXPECT_EQ(SRect(0.5, -0.5, 10.2, 9.9).AsCGRect(), SRect(0, -1, 11, 10));
    EXPECT_EQ(SRect(0.5, 0.5, 10.2, 9.9).AsNSRect(), SRect(0, 0, 11, 10));
    // The two conversions part ways for a rectangle without width: this one gives the zero
    // rectangle, while AsCGRect rounds 3.5 outward to 3 and 4 and so gains a width of 1.
    EXPECT_EQ(SRect(3.5, 4.5, 3.5, 9).AsNSRect(), SRect());
    EXPECT_EQ(SRect(3.5, 4.5, 3.5, 9).AsCGRect(), SRect(3, 4, 4, 9));
}

TEST(SRectTest, LegacyRecordRoundsHalvesAwayFromZeroAndStopsAtTheRangeEnds) {
    // Read as top, left, bottom, right: 2.5 becomes 3, 1.4 becomes 1, -0.5 becomes -1 and 10.6
    // becomes 11.
    EXPECT_EQ(SRect(1.4, 2.5, 10.6, -0.5).AsMacRect(), (MacRect{3, 1, -1, 11}));
    // Edges past the 16-bit range stop at -32768 and 32767 instead of wrapping around to the other
    // sign.
    EXPECT_EQ(SRect(-50000, 0, 50000, 1).AsMacRect(), (MacRect{0, -32768, 1, 32767}));
    SRect r;
    r = MacRect{1, 2, 3, 4};
    EXPECT_EQ(r, SRect(2, 1, 4, 3));
}

TEST(SRectTest, TextFormOfWholeNumbers) {
    EXPECT_EQ(SRect(10, 20, 110, 70).ToString(), "Rect[ 10 20 110 70]");
    EXPECT_EQ(SRect().ToString(), "Rect[ 0 0 0 0]");
    // The debug text gives width and height as its last two numbers, 100 and 50, where ToString
    // gives the right and bottom edges.
    EXPECT_EQ(SRect(10, 20, 110, 70).DebugString(), "[10,20,100,50]");
}

class SRectRoundTripTest : public ::testing::TestWithParam<SRect> {};

TEST_P(SRectRoundTripTest, ReadsBackWhatItWrote) {
    SRect const& r = GetParam();
    std::string text = r.ToString();
    EXPECT_EQ(SRect(text), r) << text;
    // Starts with edges that no case uses, so a reader that returns true without writing is
    // noticed.
    SRect parsed(1, 1, 2, 2);
    ASSERT_TRUE(SRect::FromString(text, parsed)) << text;
    EXPECT_EQ(parsed, r) << text;
}

// 0.30000000000000004 differs from 0.3 only in its last digits and thirds have no finite form, so
// short output would not read back equal. The very large and very small values cover exponents.
INSTANTIATE_TEST_SUITE_P(Cases, SRectRoundTripTest,
                         ::testing::Values(SRect(10, 20, 110, 70), SRect(), SRect(1.25, 2, 3, 4),
                                           SRect(-0.1, 0.2, 0.30000000000000004, 1e-7),
                                           SRect(1234567.891, -9876543.21, 1e21, 2e-300),
                                           SRect(1.0 / 3, 2.0 / 3, 5.0 / 7, 11.0 / 13)));

TEST(SRectTest, FractionsAreWrittenInFull) {
    EXPECT_EQ(SRect(1.25, 2, 3, 4).ToString(), "Rect[ 1.25 2 3 4]");
    // Beyond six significant digits too, so stored rectangles keep their exact edges.
    EXPECT_EQ(SRect(1234567.5, 0, 0, 0).ToString(), "Rect[ 1234567.5 0 0 0]");
}

// Each text must be refused by FromString, while the constructor still makes a rectangle of it.
struct BadTextCase {
    const char* text;
    SRect lenient;  // what the constructor makes of it
    friend std::ostream& operator<<(std::ostream& os, BadTextCase const& c) {
        return os << '"' << c.text << '"';
    }
};

class SRectBadTextTest : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(SRectBadTextTest, FromStringRefusesAndTheConstructorReadsWhatItCan) {
    auto const& c = GetParam();
    SRect out(1, 2, 3, 4);
    EXPECT_FALSE(SRect::FromString(c.text, out));
    // A refused text leaves the caller's rectangle as it was, even when some of its numbers could
    // be read.
    EXPECT_EQ(out, SRect(1, 2, 3, 4));
    EXPECT_EQ(SRect(c.text), c.lenient);
}

// The constructor reads numbers until one fails and leaves the rest 0: "1 2 x 4" gives 1, 2, 0, 0,
// and the 4 is not reached. In "1,5" the comma ends the reading after 1. It does not mind a
// different word before the bracket, a missing bracket or trailing text, all of which FromString
// refuses.
INSTANTIATE_TEST_SUITE_P(Cases, SRectBadTextTest,
                         ::testing::Values(BadTextCase{"", SRect()}, BadTextCase{"Rect[", SRect()},
                                           BadTextCase{"Rect[ 1 2 3]", SRect(1, 2, 3, 0)},
                                           BadTextCase{"Rect[ 1 2 3 4", SRect(1, 2, 3, 4)},
                                           BadTextCase{"Rect[ 1 2 x 4]", SRect(1, 2, 0, 0)},
                                           BadTextCase{"Rect[ 1 2 3 4] more", SRect(1, 2, 3, 4)},
                                           BadTextCase{"Rect[ 1,5 2 3 4]", SRect(1, 0, 0, 0)},
                                           BadTextCase{"Box[ 1 2 3 4]", SRect(1, 2, 3, 4)},
                                           BadTextCase{"rect[ 1 2 3 4]", SRect(1, 2, 3, 4)},
                                           BadTextCase{"red", SRect()}));

TEST(SRectTest, TextFormIgnoresTheProcessLocale) {
    // A locale with a decimal comma must not change what documents store.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    std::string saved = old ? old : "C";
    // Where the German locale is not installed the test falls back to one with a decimal point,
    // and then passes without trying the comma.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
    SRect r(1.5, -2.25, 3, 4);
    std::string text = r.ToString();
    SRect back;
    bool read = SRect::FromString(text, back);
    // The locale belongs to the whole process, so it is put back before the checks and does not
    // reach other tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "Rect[ 1.5 -2.25 3 4]");
    EXPECT_TRUE(read);
    EXPECT_EQ(back, r);
}

TEST(SRectTest, ReadsLooseButValidForms) {
    SRect out;
    // Blanks around the text and next to the brackets are optional, and so is an exponent or a
    // plus sign: -1.5e2 reads as -150.
    ASSERT_TRUE(SRect::FromString("  Rect[10 20 110 70 ]  ", out));
    EXPECT_EQ(out, SRect(10, 20, 110, 70));
    ASSERT_TRUE(SRect::FromString("Rect[ -1.5e2 +2 3 4]", out));
    EXPECT_EQ(out, SRect(-150, 2, 3, 4));
    EXPECT_EQ(SRect("Rect[10 20 110 70]"), SRect(10, 20, 110, 70));
}

}  // namespace
}  // namespace plx
