// Which sides of its notes a link leaves and reaches: the default flow (out sideways, in from
// above or below), notes stacked one above the other or side by side, the sides a user fixed,
// and ties that keep the earlier choice.

#include "drawing/links/LinkPadValet.h"

#include <gtest/gtest.h>

#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkTestKit.h"

namespace plx {
namespace {

struct PadCase {
    char const* name;
    SRect source;
    SRect destination;
    long long sourceCode;
    long long destinationCode;
    PadSide start;
    SPoint startPoint;
    PadSide end;
    SPoint endPoint;
};

class PadChoiceTest : public linkkit::LinkFixture, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadChoiceTest, ChoosesTheSides) {
    PadCase const& c = GetParam();
    Node* a = Make("a");
    Node* b = Make("b");
    LinkInfo info;
    info.SetLink(Join(a, b), nullptr);
    info.ArrowSize(12);
    info.SourceRect(c.source);
    info.DestRect(c.destination);
    info.SourcePad(c.sourceCode);
    info.DestPad(c.destinationCode);
    LinkPadValet valet(info);
    LinkPadDescriptor start = valet.StartingPad();
    LinkPadDescriptor end = valet.EndingPad();
    EXPECT_EQ(start.side, c.start);
    EXPECT_EQ(start.point, c.startPoint);
    EXPECT_EQ(end.side, c.end);
    EXPECT_EQ(end.point, c.endPoint);
}

SRect const kSource(0, 0, 100, 50);

INSTANTIATE_TEST_SUITE_P(
    Geometries, PadChoiceTest,
    ::testing::Values(
        // Both gaps larger than the arrow: out right, in from above.
        PadCase{"RightAndLower",
                kSource,
                SRect(300, 200, 400, 250),
                0,
                0,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {350, 200}},
        PadCase{"Higher",
                kSource,
                SRect(300, -300, 400, -250),
                0,
                0,
                PadSide::kRight,
                {100, 25},
                PadSide::kBottom,
                {350, -250}},
        // Level and far apart: the vertical gap is negative.
        PadCase{"SideBySide",
                kSource,
                SRect(300, 0, 400, 50),
                0,
                0,
                PadSide::kRight,
                {100, 25},
                PadSide::kLeft,
                {300, 25}},
        PadCase{"StraightBelow",
                kSource,
                SRect(0, 200, 100, 250),
                0,
                0,
                PadSide::kBottom,
                {50, 50},
                PadSide::kTop,
                {50, 200}},
        // The left pad 30 points right of the start, more than twice the arrow.
        PadCase{"BelowShiftedRight",
                kSource,
                SRect(80, 200, 180, 250),
                0,
                0,
                PadSide::kBottom,
                {50, 50},
                PadSide::kLeft,
                {80, 225}},
        // Exactly twice the arrow keeps the top.
        PadCase{"BelowShiftedByATie",
                kSource,
                SRect(74, 200, 174, 250),
                0,
                0,
                PadSide::kBottom,
                {50, 50},
                PadSide::kTop,
                {124, 200}},
        PadCase{"Overlapping",
                kSource,
                SRect(50, 20, 150, 70),
                0,
                0,
                PadSide::kBottom,
                {50, 50},
                PadSide::kTop,
                {100, 20}},
        // Both stacked, the left pad 10 right of the start: too little for the stacked-above
        // step, enough for the side-by-side one, which comes later and decides.
        PadCase{"SideBySideStepDecides",
                kSource,
                SRect(60, 20, 160, 70),
                0,
                0,
                PadSide::kBottom,
                {50, 50},
                PadSide::kLeft,
                {60, 45}},
        // Side by side, close: the destination's left pad lies below the source's bottom.
        PadCase{"CloseBesideAndLower",
                kSource,
                SRect(130, 40, 230, 90),
                0,
                0,
                PadSide::kBottom,
                {50, 50},
                PadSide::kLeft,
                {130, 65}},
        // A fixed source side wins; the end is chosen from it.
        PadCase{"SourceFixedBottom",
                kSource,
                SRect(300, 200, 400, 250),
                6,
                0,
                PadSide::kBottom,
                {50, 50},
                PadSide::kTop,
                {350, 200}},
        PadCase{"SourceFixedRightMovesTheEnd",
                kSource,
                SRect(80, 200, 180, 250),
                4,
                0,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {130, 200}},
        PadCase{"SourceFixedTop",
                kSource,
                SRect(300, 200, 400, 250),
                2,
                0,
                PadSide::kTop,
                {50, 0},
                PadSide::kTop,
                {350, 200}},
        PadCase{"SourceFixedLeft",
                kSource,
                SRect(300, 200, 400, 250),
                8,
                0,
                PadSide::kLeft,
                {0, 25},
                PadSide::kTop,
                {350, 200}},
        PadCase{"DestinationFixedTop",
                kSource,
                SRect(300, -300, 400, -250),
                0,
                2,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {350, -300}},
        PadCase{"DestinationFixedRight",
                kSource,
                SRect(300, 200, 400, 250),
                0,
                4,
                PadSide::kRight,
                {100, 25},
                PadSide::kRight,
                {400, 225}},
        PadCase{"DestinationFixedBottom",
                kSource,
                SRect(300, 200, 400, 250),
                0,
                6,
                PadSide::kRight,
                {100, 25},
                PadSide::kBottom,
                {350, 250}},
        PadCase{"DestinationFixedLeft",
                kSource,
                SRect(300, 200, 400, 250),
                0,
                8,
                PadSide::kRight,
                {100, 25},
                PadSide::kLeft,
                {300, 225}},
        // Odd codes are no sides: automatic.
        PadCase{"Code1",
                kSource,
                SRect(300, 200, 400, 250),
                1,
                1,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {350, 200}},
        PadCase{"Code3",
                kSource,
                SRect(300, 200, 400, 250),
                3,
                3,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {350, 200}},
        PadCase{"Code5",
                kSource,
                SRect(300, 200, 400, 250),
                5,
                5,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {350, 200}},
        PadCase{"Code7",
                kSource,
                SRect(300, 200, 400, 250),
                7,
                7,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {350, 200}},
        PadCase{"Code9",
                kSource,
                SRect(300, 200, 400, 250),
                9,
                9,
                PadSide::kRight,
                {100, 25},
                PadSide::kTop,
                {350, 200}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(LinkPadDescriptorTest, PointsOutOfItsSideAndKeepsItsSquareOutside) {
    LinkPadDescriptor pad;
    pad.point = SPoint(100, 25);
    pad.side = PadSide::kRight;
    EXPECT_EQ(pad.ArrowBase(), SPoint(1, 0));
    EXPECT_EQ(pad.Rect(), SRect(100, 9, 132, 41));
    pad.side = PadSide::kTop;
    EXPECT_EQ(pad.ArrowBase(), SPoint(0, -1));
    EXPECT_EQ(pad.Rect(), SRect(84, -7, 116, 25));
    pad.side = PadSide(7);
    EXPECT_EQ(pad.ArrowBase(), SPoint(0, 0));
}

struct PadSquareCase {
    char const* name;
    int side;
    SPoint arrowBase;
    SRect square;
};

class PadSquareTest : public ::testing::TestWithParam<PadSquareCase> {};

// The square lies against the side, outside the note, the pad point in the middle of its inner
// edge; a side of no known value leaves it centred on the point.
TEST_P(PadSquareTest, LiesOutsideItsSide) {
    PadSquareCase const& c = GetParam();
    LinkPadDescriptor pad;
    pad.point = SPoint(100, 50);
    pad.side = PadSide(c.side);
    EXPECT_EQ(pad.ArrowBase(), c.arrowBase);
    EXPECT_EQ(pad.Rect(), c.square);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PadSquareTest,
    ::testing::Values(PadSquareCase{"Left", 0, {-1, 0}, SRect(68, 34, 100, 66)},
                      PadSquareCase{"Top", 1, {0, -1}, SRect(84, 18, 116, 50)},
                      PadSquareCase{"Right", 2, {1, 0}, SRect(100, 34, 132, 66)},
                      PadSquareCase{"Bottom", 3, {0, 1}, SRect(84, 50, 116, 82)},
                      PadSquareCase{"Seven", 7, {0, 0}, SRect(84, 34, 116, 66)},
                      PadSquareCase{"Negative", -1, {0, 0}, SRect(84, 34, 116, 66)}),
    [](auto const& info) { return std::string(info.param.name); });

class PadValetTest : public linkkit::LinkFixture {};

TEST_F(PadValetTest, StepsCarryTheLinkWidth) {
    Node* a = Make("a");
    linkkit::TestLink* link = Join(a, Make("b"));
    link->SetLinkWidth(3);
    LinkInfo info;
    info.SetLink(link, nullptr);
    LinkPadValet valet(info);
    EXPECT_EQ(valet.TopPad(kSource).step, SPoint(3, 0));
    EXPECT_EQ(valet.LeftPad(kSource).step, SPoint(0, 3));
    EXPECT_EQ(valet.TopPad(kSource).slope, -1000.0);
    EXPECT_EQ(valet.BottomPad(kSource).slope, 1000.0);
    // A record without a link lays out a width of 1.
    LinkInfo bare;
    EXPECT_EQ(LinkPadValet(bare).RightPad(kSource).step, SPoint(0, 1));
}

}  // namespace
}  // namespace plx
