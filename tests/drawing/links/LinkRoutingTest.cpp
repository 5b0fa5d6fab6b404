// Routing one link record: loops, curves that stay straight, stubs (whole points, but never
// through a 16-bit point, so notes far out keep their stubs), labels, reading mode, the guard
// marker's place, and arrowheads.

#include "drawing/links/PlainLinkPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "drawing/links/Arrow.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/paint/RecordingDC.h"

namespace plx {
namespace {

class RoutingTest : public linkkit::LinkFixture {
protected:
    // A record of a link between two notes of the given bodies.
    LinkInfo& Record(SRect const& from, SRect const& to, LinkKind kind = LinkKind::kLink) {
        a = Make("a");
        b = Make("b");
        link = Join(a, b, "label");
        info.SetLink(link, nullptr);
        info.ArrowSize(12);
        info.Kind(kind);
        info.SourceRect(from);
        info.DestRect(to);
        return info;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    linkkit::TestLink* link = nullptr;
    LinkInfo info;
    PlainLinkPolicy policy;
};

TEST_F(RoutingTest, ALoopRunsFromTheBottomToTheRightWhateverThePads) {
    Node* note = Make("self");
    link = Join(note, note);
    info.SetLink(link, nullptr);
    info.ArrowSize(12);
    info.Kind(LinkKind::kLink);
    info.SourceRect(SRect(0, 0, 100, 50));
    info.DestRect(SRect(0, 0, 100, 50));
    info.SourcePad(2);
    info.DestPad(8);
    policy.Layout(info);
    EXPECT_EQ(info.Line().StartPoint(), SPoint(50, 50));
    EXPECT_EQ(info.Line().EndPoint(), SPoint(100, 25));
    EXPECT_TRUE(info.Line().IsLoop());
    EXPECT_TRUE(info.Curve().IsLoop());
    // A later layout of an ordinary link clears the flag.
    info.SetLink(Join(note, Make("other")), nullptr);
    info.DestRect(SRect(300, 200, 400, 250));
    policy.Layout(info);
    EXPECT_FALSE(info.Line().IsLoop());
    EXPECT_FALSE(info.Curve().IsLoop());
}

TEST_F(RoutingTest, ALevelCurvedLinkKeepsTwoPointsAndIsPlacedAsStraight) {
    Record(SRect(0, 0, 100, 50), SRect(300, 0, 400, 50));
    policy.Layout(info);
    EXPECT_EQ(info.Curve().Points(), 2);
    EXPECT_TRUE(info.IsLinear());
    // Widgets sit at the middle of the line, the arrow runs along the whole line.
    EXPECT_EQ(info.DeleteWidget().bounds, SRect(192, 17, 208, 33));
    EXPECT_EQ(info.InfoWidget().bounds, SRect(213, 17, 229, 33));
    EXPECT_EQ(policy.ArrowBase(info), SPoint(100, 25));
}

TEST_F(RoutingTest, ACurveSamplesItsPointsAndPlacesItsWidgets) {
    Record(SRect(0, 0, 100, 50), SRect(300, 200, 400, 250));
    policy.Layout(info);
    EXPECT_GT(info.Curve().Points(), 2);
    EXPECT_FALSE(info.IsLinear());
    EXPECT_EQ(info.StartPad().side, PadSide::kRight);
    EXPECT_EQ(info.EndPad().side, PadSide::kTop);
    // The arrow meets the note from above: its base is one arrow above the end.
    EXPECT_EQ(policy.ArrowBase(info), SPoint(350, 188));
    // End widgets: the squares outside the pads, icons around the notes grown by 12.
    EXPECT_EQ(info.SourceWidget().bounds, SRect(100, 9, 132, 41));
    EXPECT_EQ(info.DestWidget().bounds, SRect(334, 168, 366, 200));
    EXPECT_EQ(info.DestWidget().topIcon, SRect(334, 156, 366, 188));
    EXPECT_EQ(info.DestWidget().leftIcon, SRect(256, 209, 288, 241));
    EXPECT_EQ(info.SourceWidget().rightIcon, SRect(112, 9, 144, 41));
    // A linear style keeps the curve empty.
    link->SetLinear(true);
    policy.Layout(info);
    EXPECT_EQ(info.Curve().Points(), 0);
}

struct StubCase {
    char const* name;
    LinkKind kind;
    SRect note;
    SPoint from;
    SPoint to;
};

class StubTest : public RoutingTest, public ::testing::WithParamInterface<StubCase> {};

TEST_P(StubTest, RunsItsLengthAtWholePoints) {
    StubCase const& c = GetParam();
    Record(c.note, c.note, c.kind);
    policy.Layout(info);
    ASSERT_EQ(info.Line().Points(), 2);
    EXPECT_EQ(info.Line().GetPoint(0), c.from);
    EXPECT_EQ(info.Line().GetPoint(1), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Stubs, StubTest,
    ::testing::Values(
        // In-stubs: 16 + arrow, onto the top; the end keeps its fraction.
        StubCase{"InStub", LinkKind::kInStub, SRect(0, 100, 101, 150), {50, 72}, {50.5, 100}},
        // Out-stubs: 32 + arrow, out of the bottom.
        StubCase{"OutStub", LinkKind::kOutStub, SRect(0, 50, 101, 100), {50, 100}, {50, 144}},
        // Far beyond 32,767 points the stubs stay at their notes.
        StubCase{"InStubFarDown",
                 LinkKind::kInStub,
                 SRect(40000, 40000, 40100, 40050),
                 {40050, 39972},
                 {40050, 40000}},
        StubCase{"OutStubFarDown",
                 LinkKind::kOutStub,
                 SRect(40000, 39950, 40100, 40000),
                 {40050, 40000},
                 {40050, 40044}},
        StubCase{"OutStubTruncatesTowardZero",
                 LinkKind::kOutStub,
                 SRect(-101, -60.5, 0, -0.5),
                 {-50, 0},
                 {-50, 44}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(RoutingTest, LabelsNeedATextSizeOfThreeAndMoveWithTheirOffset) {
    Record(SRect(0, 0, 100, 50), SRect(300, 0, 400, 50));
    policy.SetTextSize(2.9);
    policy.Layout(info);
    EXPECT_TRUE(info.LabelWidget().bounds.IsEmpty());

    policy.SetTextSize(10);
    policy.Layout(info);
    SRect const plain = info.LabelWidget().bounds;
    SRect const area = info.LabelArea();
    ASSERT_FALSE(plain.IsEmpty());
    EXPECT_GT(info.LabelWidth(), 0);
    // One third along the curve's two points, as the curve computes it: 500 x 0.3333.
    EXPECT_NEAR(area.Center().x, 166.65, 1e-9);
    EXPECT_NEAR(area.Width(), 200, 1e-9);
    EXPECT_NEAR(plain.Height(), 16, 1e-9);  // 10 / 2 + 3 above and below
    EXPECT_NEAR(plain.Width(), info.LabelWidth() + 10, 1e-9);

    info.LabelOffset(SPoint(30, -20));
    policy.Layout(info);
    SRect moved = plain;
    moved.Offset(30, -20);
    EXPECT_EQ(info.LabelWidget().bounds, moved);
    EXPECT_EQ(info.LabelArea(), area);
}

TEST_F(RoutingTest, NoLabelWhenHiddenOrSizedByNoNumber) {
    Record(SRect(0, 0, 100, 50), SRect(300, 0, 400, 50));
    policy.SetTextSize(10);
    link->showLabel = false;
    policy.Layout(info);
    EXPECT_TRUE(info.LabelWidget().bounds.IsEmpty());
    link->showLabel = true;
    policy.SetTextSize(std::numeric_limits<double>::quiet_NaN());
    policy.Layout(info);
    EXPECT_TRUE(info.LabelWidget().bounds.IsEmpty());
    // Sizes beyond any font are measured and laid out without trouble.
    for (double size : {std::numeric_limits<double>::infinity(), 1e300}) {
        policy.SetTextSize(size);
        info.LabelWidth(0);
        policy.Layout(info);
        EXPECT_FALSE(info.LabelWidget().bounds.IsEmpty()) << size;
    }
}

TEST_F(RoutingTest, ReadingModeLeavesTheMiddleWidgetsEmpty) {
    Record(SRect(0, 0, 100, 50), SRect(300, 0, 400, 50));
    info.IsReading(true);
    policy.Layout(info);
    EXPECT_EQ(info.DeleteWidget().bounds, SRect(200, 25, 200, 25));
    EXPECT_EQ(info.InfoWidget().bounds, SRect(205, 25, 205, 25));
    EXPECT_TRUE(info.DeleteWidget().bounds.IsEmpty());
}

TEST_F(RoutingTest, TheGuardMarkerSitsAFifthAlongAsADiamond) {
    Record(SRect(0, 0, 100, 50), SRect(600, 0, 700, 50));
    policy.Layout(info);
    // From (100, 25) to (600, 25): a fifth along is x = 200.
    EXPECT_EQ(policy.GuardFieldRect(info), SRect(196, 21, 204, 29));
    EXPECT_DOUBLE_EQ(policy.GuardFieldAngle(info), std::numbers::pi / 4);
}

TEST(ArrowTest, SpreadsNarrowFromSizeTen) {
    EXPECT_DOUBLE_EQ(Arrow(0, SPoint(), 9).Spread(), std::numbers::pi / 6);
    EXPECT_DOUBLE_EQ(Arrow(0, SPoint(), 10).Spread(), std::numbers::pi / 12);
}

TEST(ArrowTest, CornersOfAHeadPointingRight) {
    Arrow arrow(0, SPoint(100, 50), 10);
    arrow.Init();
    EXPECT_EQ(arrow.Corner(0), SPoint(100, 50));
    EXPECT_NEAR(arrow.Corner(1).x, 100 - 12 * std::cos(std::numbers::pi / 12), 1e-9);
    EXPECT_NEAR(arrow.Corner(1).y, 50 + 12 * std::sin(std::numbers::pi / 12), 1e-9);
    EXPECT_NEAR(arrow.Corner(1).x, 88.41, 0.005);
    EXPECT_NEAR(arrow.Corner(1).y, 53.11, 0.005);
    EXPECT_NEAR(arrow.Corner(3).x, 88.41, 0.005);
    EXPECT_NEAR(arrow.Corner(3).y, 46.89, 0.005);
    EXPECT_EQ(arrow.Corner(2), SPoint(90, 50));
}

TEST_F(RoutingTest, DrawingAnArrowTwiceAddsItsCornersOnce) {
    RecordingDC dc;
    Arrow arrow(0, SPoint(100, 50), 10);
    arrow.Draw(&dc);
    arrow.Draw(&dc);
    EXPECT_EQ(arrow.Polygon().Points(), 4);
    EXPECT_EQ(linkkit::Count(dc.Calls(), "FillPath"), 2);
}

TEST(ArrowTest, ARoundHeadSitsBetweenTipAndNotch) {
    RoundArrow arrow(0, SPoint(100, 50), 12);
    arrow.Init();
    SPoint const m = (arrow.Corner(1) + arrow.Corner(2)) / 2;
    SPoint const c = (m + arrow.Tip()) / 2;
    EXPECT_NEAR(arrow.Corner(1).x, 86.09, 0.005);
    EXPECT_NEAR(arrow.Corner(1).y, 53.73, 0.005);
    EXPECT_EQ(arrow.Corner(2), SPoint(88, 50));
    EXPECT_NEAR(m.x, 87.05, 0.005);
    EXPECT_NEAR(m.y, 51.86, 0.005);
    EXPECT_NEAR(c.x, 93.52, 0.005);
    EXPECT_NEAR(c.y, 50.93, 0.005);
    EXPECT_NEAR(c.DistanceTo(m), 6.54, 0.005);
}

}  // namespace
}  // namespace plx
