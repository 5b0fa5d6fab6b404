/*
 * Pins down the arithmetic of text spans, which are a start and a length with both ends counted as
 * inside, and how overlapping spans merge. Touching is enough to overlap, and the merge tables and
 * the bundle test build on that rule.
 */
#include "model/TextSpan.h"

#include <gtest/gtest.h>

#include <ostream>

namespace plx {

// Kept outside the unnamed namespace, since googletest finds it by argument-dependent lookup in
// the namespace of TextSpan.
void PrintTo(TextSpan const& s, std::ostream* os) {
    *os << "(" << s.Start() << "," << s.Length() << (s.GetFlag() ? ",flag" : "") << ")";
}

namespace {

TEST(TextSpanTest, DefaultSpanHasNoAnchor) {
    TextSpan s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.Start(), -1);
    EXPECT_TRUE(s.IsInSpan(-1));
    EXPECT_FALSE(s.IsInSpan(0));
}

TEST(TextSpanTest, EndsAreInclusiveAndSetEndNeverGoesNegative) {
    TextSpan s(4, 3, false);
    EXPECT_EQ(s.End(), 7);
    EXPECT_TRUE(s.IsInSpan(4));
    EXPECT_TRUE(s.IsInSpan(7));
    EXPECT_TRUE(s.IsAfterSpan(8));
    EXPECT_TRUE(s.IsBeforeSpan(3));
    // An end before the start gives length 0 and leaves the start at 4. Setting 10 then gives 10 -
    // 4 = 6, and moving the start to 0 keeps that length, so the end becomes 6.
    s.SetEnd(2);
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Start(), 4);
    s.SetEnd(10);
    EXPECT_EQ(s.Length(), 6u);
    s.SetStart(0);
    EXPECT_EQ(s.End(), 6);
}

struct AddCase {
    TextSpan a, b;
    bool overlaps;
    TextSpan result;
};

std::ostream& operator<<(std::ostream& os, AddCase const& c) {
    return os << c.a.Start() << "+" << c.a.Length() << " with " << c.b.Start() << "+"
              << c.b.Length();
}

class TextSpanAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(TextSpanAddTest, MergesOnlyOverlappingSpans) {
    AddCase c = GetParam();
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
    EXPECT_EQ(c.a.Add(c.b), c.overlaps);
    // When Add refuses, the first span must be left as it was.
    EXPECT_EQ(c.a, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextSpanAddTest,
    ::testing::Values(AddCase{{0, 5, false}, {5, 3, false}, true, {0, 8, false}},   // touching
                      AddCase{{0, 5, false}, {6, 3, false}, false, {0, 5, false}},  // apart
                      AddCase{{6, 3, false}, {0, 5, true}, false, {6, 3, false}},
                      AddCase{{2, 2, false}, {0, 10, true}, true, {0, 10, true}},  // inside
                      AddCase{{-1, 0, false}, {0, 4, false}, false, {-1, 0, false}},
                      AddCase{{-1, 1, false}, {0, 4, false}, true, {-1, 5, false}}));

TEST(SpanBundleTest, MergesIntoFirstOverlappingSpanOnly) {
    SpanBundle bundle;
    bundle.Add({0, 5, false});
    bundle.Add({10, 2, false});
    // Reaching from 4 to 11, it overlaps both spans but joins the first, giving 0 to 11. The
    // bundle then holds two spans that overlap each other.
    bundle.Add({4, 7, false});
    ASSERT_EQ(bundle.size(), 2u);
    EXPECT_EQ(bundle[0], TextSpan(0, 11, false));
    EXPECT_EQ(bundle[1], TextSpan(10, 2, false));
}

}  // namespace
}  // namespace plx
