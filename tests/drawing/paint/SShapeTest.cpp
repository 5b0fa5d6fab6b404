/*
 * Checks shape outlines in two ways: by asking whether given points hit them, and by reading back
 * the path calls that a recording context takes down. A table pairs a way to make each shape with
 * points inside and outside it, and one parameterised test runs every point both with a shared
 * context and without one. The single tests after it pin the names the factory knows, exact path
 * numbers at awkward sizes, and the two rules hit tests rest on: each starts from a clean path,
 * and overlapping loops count by the even-odd rule.
 */
#include "drawing/paint/SShape.h"

#include <gtest/gtest.h>

#include <functional>

#include "drawing/paint/RecordingDC.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

using Calls = std::vector<std::string>;

// The box for every shape in the table. Its centre is (50, 30), and points just past 100 or 60
// probe the far edges from outside.
SRect const kBox(0, 0, 100, 60);

struct Probe {
    SPoint point;
    bool inside;
};

// One row of the table. It holds a way to make the shape, not the shape itself, because the rows
// are built before any fixture's SetUp has run.
struct HitCase {
    char const* name;
    std::function<std::unique_ptr<SShape>()> make;
    std::vector<Probe> probes;
};

// GoogleTest finds this through argument-dependent lookup and prints the row's name in its
// messages; otherwise it would dump the struct's bytes.
void PrintTo(HitCase const& c, std::ostream* out) { *out << c.name; }

class SShapeHitTest : public ::testing::TestWithParam<HitCase> {
protected:
    void SetUp() override { plx::testing::GuiApplication(); }
};

TEST_P(SShapeHitTest, InsideNearTheEdgeAndOutside) {
    std::unique_ptr<SShape> shape = GetParam().make();
    // SShape::Create gives null for a name it does not know, and the loop below would dereference
    // it, so the test stops here.
    ASSERT_TRUE(shape);
    // One context serves all the probes of a shape, so a path left behind by one hit test would
    // show up as a wrong answer in a later one.
    RecordingDC dc;
    for (Probe const& probe : GetParam().probes) {
        EXPECT_EQ(shape->HitBy(&dc, probe.point), probe.inside) << probe.point.DebugString();
        // The overload without a context has to agree with the one that is handed a context.
        EXPECT_EQ(shape->HitBy(probe.point), probe.inside) << probe.point.DebugString();
    }
    // The drawing state is given back after every test.
    EXPECT_EQ(dc.GetCG()->SavedStates(), 0);
}

// Returns a factory, so the shape is made inside the test body, after SetUp. The lambda keeps just
// the pointer, so pass a string literal or something else that outlives the whole run.
auto Named(char const* name) {
    return [name] { return SShape::Create(name, kBox); };
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, SShapeHitTest,
    ::testing::Values(
        HitCase{"rectangle",
                Named("rectangle"),
                {{{50, 30}, true}, {{99.5, 59.5}, true}, {{100.5, 30}, false}, {{-1, -1}, false}}},
        HitCase{"oval",
                Named("oval"),
                {{{50, 30}, true}, {{50, 1}, true}, {{99, 30}, true}, {{5, 5}, false},
                 {{99, 59}, false}}},
        // Point on the left: its slanted sides run along x + y = 30 and x - y = -30.
        HitCase{"left tag",
                Named("tag"),
                {{{50, 30}, true}, {{5, 30}, true}, {{26, 5}, true}, {{20, 5}, false},
                 {{20, 55}, false}, {{100.5, 30}, false}}},
        HitCase{"right tag",
                Named("right tag"),
                {{{50, 30}, true}, {{95, 30}, true}, {{75, 10}, true}, {{80, 5}, false},
                 {{95, 55}, false}}},
        HitCase{"down tag",
                Named("down tag"),
                {{{50, 30}, true}, {{50, 55}, true}, {{20, 50}, false}, {{80, 50}, false}}},
        HitCase{"up tag",
                [] { return std::make_unique<SUpTagShape>(kBox); },
                {{{50, 30}, true}, {{50, 5}, true}, {{20, 10}, false}, {{80, 10}, false}}},
        HitCase{"diamond",
                Named("diamond"),
                {{{50, 30}, true}, {{25, 30}, true}, {{10, 10}, false}, {{90, 50}, false}}},
        HitCase{"lozenge",
                Named("lozenge"),
                {{{50, 30}, true}, {{5, 30}, true}, {{95, 30}, true}, {{2, 2}, false},
                 {{98, 5}, false}}},
        HitCase{"hex",
                Named("hex"),
                {{{50, 30}, true}, {{5, 30}, true}, {{5, 5}, false}, {{95, 55}, false}}},
        HitCase{"cloud",
                Named("cloud"),
                {{{50, 30}, true}, {{20, 20}, true}, {{2, 2}, false}, {{98, 58}, false}}},
        HitCase{"bubble",
                Named("bubble"),
                {{{50, 24}, true}, {{2, 2}, false}, {{50, 59}, false}, {{90, 55}, false}}},
        // Rounded above, square below; the container the other way round.
        HitCase{"agent",
                Named("agent"),
                {{{50, 30}, true}, {{1, 59}, true}, {{1, 1}, false}, {{99, 1}, false}}},
        HitCase{"container",
                Named("container"),
                {{{50, 30}, true}, {{1, 1}, true}, {{1, 59}, false}, {{99, 59}, false}}},
        HitCase{"arrow right",
                [] {
                    // With Set the head is on the right. At x = 10 the shaft covers y = 30 but not
                    // y = 5, and at x = 95 the head has already narrowed past y = 5.
                    return std::make_unique<SArrowShape>(kBox, 0.5, 0.5, ShapeDirection::Set);
                },
                {{{10, 30}, true}, {{95, 30}, true}, {{10, 5}, false}, {{95, 5}, false}}},
        HitCase{"arrow left",
                [] {
                    // The mirror image of the case above: each probe's x becomes 100 - x, so 10
                    // turns into 90 and 95 into 5.
                    return std::make_unique<SArrowShape>(kBox, 0.5, 0.5,
                                                         ShapeDirection::NotSet);
                },
                {{{90, 30}, true}, {{5, 30}, true}, {{90, 5}, false}, {{5, 5}, false}}},
        HitCase{"leaf",
                [] {
                    return std::make_unique<SLeafShape>(kBox, 1, 0.5, 0, ShapeDirection::NotSet);
                },
                {{{50, 30}, true}, {{2, 2}, false}, {{98, 58}, false}}},
        HitCase{"lotus",
                [] {
                    return std::make_unique<SLotusShape>(kBox, 0.5, 0.5, 0, ShapeDirection::Set);
                },
                {{{50, 30}, true}, {{2, 58}, false}, {{2, 2}, false}}},
        HitCase{"banner",
                [] {
                    return std::make_unique<SBannerShape>(kBox, 0.5, 0.5, 0,
                                                          ShapeDirection::NotSet);
                },
                {{{50, 30}, true}, {{2, 2}, false}, {{98, 58}, false}}},
        HitCase{"tab",
                [] { return std::make_unique<STabShape>(kBox); },
                {{{50, 30}, true}, {{50, 60.5}, true}, {{1, 1}, false}, {{99, 1}, false}}},
        HitCase{"triangle right",
                [] {
                    // With the base on the left side and the tip at (100, 30), the triangle spans
                    // y 27 to 33 at x = 90, so 30 is in and 5 is out.
                    return std::make_unique<STriangleShape>(kBox, STriangleShape::Points::Right);
                },
                {{{10, 30}, true}, {{90, 30}, true}, {{90, 5}, false}}},
        HitCase{"triangle up",
                [] {
                    // Near the tip at (50, 0) the triangle is narrow: at y = 5 it reaches about 4
                    // units to each side of x = 50.
                    return std::make_unique<SVerticalTriangleShape>(
                        kBox, SVerticalTriangleShape::Points::Up);
                },
                {{{50, 50}, true}, {{50, 5}, true}, {{5, 5}, false}, {{95, 5}, false}}}),
    [](auto const& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "left
        // tag" becomes "left_tag". Names must also stay unique within the suite.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

class SShapeTest : public ::testing::Test {
protected:
    void SetUp() override { plx::testing::GuiApplication(); }
    // GoogleTest builds a new fixture for each test, so the records start empty; a test that draws
    // twice clears them in between.
    RecordingDC dc;
};

TEST_F(SShapeTest, CreateKnowsTheNamesNotesUse) {
    // The temporary unique_ptr lives to the end of the full expression, so the pointer taken from
    // it is still valid when the cast result is tested.
    EXPECT_TRUE(dynamic_cast<SLeftTagShape*>(SShape::Create("tag", kBox).get()));
    EXPECT_TRUE(dynamic_cast<SLeftTagShape*>(SShape::Create("left tag", kBox).get()));
    EXPECT_TRUE(dynamic_cast<SRectangleShape*>(SShape::Create("", kBox).get()));
    EXPECT_TRUE(dynamic_cast<SRectangleShape*>(SShape::Create("normal", kBox).get()));
    EXPECT_TRUE(dynamic_cast<SBiTagShape*>(SShape::Create("hex", kBox).get()));
    // Unknown names give null rather than falling back to a rectangle. "Oval" shows that case
    // matters, and "up tag" has a class but no name here, which is why the table constructs
    // SUpTagShape directly.
    for (char const* other : {"Oval", "up tag", "leaf", "arrow", "banner", "triangle"})
        EXPECT_FALSE(SShape::Create(other, kBox)) << other;
}

TEST_F(SShapeTest, NamesSitLeftOnlyInRectanglesContainersAndAgents) {
    for (char const* name : {"rectangle", "container", "agent"})
        EXPECT_EQ(SShape::Create(name, kBox)->NameAlignment(), Alignment::Left) << name;
    for (char const* name : {"oval", "tag", "right tag", "diamond", "cloud", "bubble"})
        EXPECT_EQ(SShape::Create(name, kBox)->NameAlignment(), Alignment::Center) << name;
}

TEST_F(SShapeTest, RightTagShouldersKeepFiveUnitsOfBody) {
    SShape::Create("right tag", SRect(0, 0, 100, 30))->Path(&dc);
    // The point is half the height deep: 30 / 2 = 15, so the shoulders stand at 100 - 15 = 85.
    EXPECT_EQ(dc.Calls(), (Calls{"BeginPath", "MoveTo 0 0", "LineTo 85 0", "LineTo 100 15",
                                 "LineTo 85 30", "LineTo 0 30", "ClosePath"}));
    dc.Clear();
    SShape::Create("right tag", SRect(0, 0, 8, 30))->Path(&dc);
    // At width 8 the same sum gives 8 - 15 = -7, which would put the shoulders left of the body;
    // they are held at 5 instead. Index 2 is the first LineTo, after BeginPath and MoveTo.
    EXPECT_EQ(dc.Calls()[2], "LineTo 5 0");
}

TEST_F(SShapeTest, HexPointsAlongTheLongerSide) {
    // 60 x 20: scale 10, points 10 deep at the left and right.
    SShape::Create("hex", SRect(0, 0, 60, 20))->Path(&dc);
    // The points are recorded in scaled units, so "LineTo 5 0" means x = 50 and the right tip "6
    // 1" means (60, 10).
    EXPECT_EQ(dc.Calls(), (Calls{"BeginPath", "SaveGState", "TranslateCTM 0 0", "ScaleCTM 10 10",
                                 "MoveTo 0 1", "LineTo 1 0", "LineTo 5 0", "LineTo 6 1",
                                 "LineTo 5 2", "LineTo 1 2", "ClosePath", "RestoreGState"}));
    // Taller than wide, the hex points up and down. The upper tip is at (10, 0), and at y = 2 the
    // outline spans x 8 to 12, so (10, 2) is in and (2, 2) is out.
    EXPECT_TRUE(SShape::Create("hex", SRect(0, 0, 20, 60))->HitBy(SPoint(10, 2)));
    EXPECT_FALSE(SShape::Create("hex", SRect(0, 0, 20, 60))->HitBy(SPoint(2, 2)));
}

TEST_F(SShapeTest, AgentCornersAreAtMostHalfTheHeight) {
    SShape::Create("agent", SRect(0, 0, 100, 12))->Path(&dc);
    // The corner scale stops at 12 / 2 = 6; larger corners at top and bottom would not fit in the
    // height. The minus sign flips the vertical axis.
    EXPECT_EQ(dc.Calls()[3], "ScaleCTM 6 -6");
    dc.Clear();
    // No radius: the plain rectangle.
    SAgentShape(SRect(0, 0, 100, 12), 0).Path(&dc);
    // The state is still saved and restored as a pair, but no scale is recorded, so a zero radius
    // never becomes a scale of zero.
    EXPECT_EQ(dc.Calls(),
              (Calls{"BeginPath", "SaveGState", "AddRect 0 0 100 12", "RestoreGState"}));
}

TEST_F(SShapeTest, TabReachesOneBelowItsRectangle) {
    STabShape tab(SRect(10, 20, 110, 50));
    EXPECT_TRUE(tab.HitBy(SPoint(60, 50.5)));
    EXPECT_FALSE(tab.HitBy(SPoint(60, 51.5)));
    tab.Path(&dc);
    // The path is relative to the rectangle's top left corner: the height is 50 - 20 = 30, and the
    // extra unit below makes 31.
    EXPECT_EQ(dc.Calls()[3], "MoveTo 0 31");
}

TEST_F(SShapeTest, TrianglesAddToThePathWithoutBeginningANewOne) {
    STriangleShape(SRect(0, 0, 10, 10), STriangleShape::Points::Left).Path(&dc);
    // There is no BeginPath in the record, so whoever calls Path on a triangle has to begin the
    // path first.
    EXPECT_EQ(dc.Calls(), (Calls{"MoveTo 10 10", "LineTo 0 5", "LineTo 10 0", "ClosePath"}));
}

// An outline with a hole where its two loops overlap.
class RingShape : public SShape {
public:
    using SShape::SShape;
    // Both rectangles go into one path. For a box of 100 by 100 the inset of 20 leaves a hole from
    // 20 to 80 each way.
    void Path(DC* dc) const override {
        SRect outer = rect_;
        SRect inner = rect_;
        inner.Inset(20, 20);
        dc->GetCG()->BeginPath();
        dc->GetCG()->AddRect(ToQRect(outer));
        dc->GetCG()->AddRect(ToQRect(inner));
    }
    // QRectF takes a width and height as its last two numbers, not the right and bottom edges.
    static QRectF ToQRect(SRect const& r) { return {r.Left(), r.Top(), r.Width(), r.Height()}; }
};

TEST_F(SShapeTest, HitTestsDoNotMeetTheOutlinesOfEarlierTests) {
    // Triangles add to the current path; tested twice on one context, the two copies of the
    // outline would cancel out under the even-odd rule.
    STriangleShape triangle(SRect(0, 0, 10, 10), STriangleShape::Points::Right);
    EXPECT_TRUE(triangle.HitBy(&dc, SPoint(3, 5)));
    EXPECT_TRUE(triangle.HitBy(&dc, SPoint(3, 5)));
}

TEST_F(SShapeTest, HitsCountByTheEvenOddRule) {
    RingShape ring(SRect(0, 0, 100, 100));
    EXPECT_TRUE(ring.HitBy(SPoint(10, 10)));
    // (50, 50) lies in both loops, an even count, so it is outside. Both rectangles run the same
    // way round, so a nonzero winding rule would call it inside.
    EXPECT_FALSE(ring.HitBy(SPoint(50, 50)));
}

}  // namespace
}  // namespace plx
