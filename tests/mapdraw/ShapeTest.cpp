/*
 * Checks how a named shape becomes a class, a title rectangle, an outline and a series of drawing
 * calls. The fixture keeps one note and one fake host. A test writes attributes on the note, makes
 * the shape or its record, and then either asks it for a value or draws it into a recording
 * context whose calls are compared as text. Attributes have to be set before the shape is created,
 * since Direction can decide the class. The value tables drive the name, title, border and outline
 * checks, and the last group compares outlines point by point or path by path.
 */
#include "mapdraw/Shape.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "drawing/layout/LayoutTestKit.h"
#include "drawing/paint/QuartzDC.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/SShape.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/PlxPlot.h"
#include "mapview/BodyOutline.h"
#include "platform/qt/GraphicsContext.h"

namespace plx {
namespace {

using drawkit::Calls;
using drawkit::CountOf;
using drawkit::ExpectBalanced;
using drawkit::IndexOf;

bool Has(Calls const& calls, std::string const& call) { return CountOf(calls, call) > 0; }

// Shared ground for the shape tests: the base supplies the log and the nodes, this class adds a
// host that owns the map of records and a note to draw.
class ShapeFixture : public layoutkit::LayoutFixture {
protected:
    // The base goes first because the host is built on its log and Make needs the document it
    // prepares.
    void SetUp() override {
        LayoutFixture::SetUp();
        host = std::make_unique<layoutkit::FakeHost>(log);
        note = Make("note");
    }
    // Runs in the reverse order of SetUp: the host holds on to the base's log, so it goes before
    // the base is torn down.
    void TearDown() override {
        host.reset();
        LayoutFixture::TearDown();
    }
    // Makes the record in the host's map and points it back at the host, which is where
    // scale-dependent code finds the map's scale. The record is reached by a plain pointer, so it
    // must not be used after TearDown resets the host.
    LayoutInfo* Record(Node* n) {
        LayoutInfo* info = host->map.CreateFor(n);
        info->SetMapView(host.get());
        return info;
    }
    // Draws the note in the named shape on rect and answers what reached the context.
    Calls Drawn(std::string const& name, SRect const& rect, bool noHistogram = false) {
        RecordingDC dc;
        // The shape is created from the note as it stands now, so attributes set after this call
        // do not count for the choice of class.
        std::unique_ptr<Shape> shape = Shape::Create(name, note, rect);
        // Has to come before Draw, which is where charts are either laid over the body or left
        // out.
        shape->NoHistogram(noHistogram);
        shape->Draw(&dc, Record(note), 1.0, nullptr);
        // Every drawing made through this helper is also checked for balance, so a painter that
        // leaves a saved state open fails here, whichever test called it.
        ExpectBalanced(dc.Calls());
        return dc.Calls();
    }

    // Set only between SetUp and TearDown. Tests change its scale directly to act as a zoomed map.
    std::unique_ptr<layoutkit::FakeHost> host;
    // The node that Drawn draws. A test may point it at another node to have that one drawn
    // instead.
    Node* note = nullptr;
};

// ---- Shape names ---------------------------------------------------------------------------

struct NameCase {
    // Handed to Shape::Create as it is, so capitals and unknown words can be tried too.
    char const* name;
    // Written to the note as the text "true" or "false" before the shape is made.
    bool direction;
    // The exact class expected; a class derived from it would not compare equal.
    std::type_index type;
};

class ShapeNameTest : public ShapeFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ShapeNameTest, TheNameAndDirectionChooseTheClass) {
    NameCase const& c = GetParam();
    // Create looks at the note's Direction, so this must be written first: "tag" gives
    // TagRightShape with false and TagLeftShape with true.
    Set(note, "Direction", c.direction ? "true" : "false");
    std::unique_ptr<Shape> shape = Shape::Create(c.name, note, SRect(0, 0, 60, 30));
    ASSERT_NE(shape, nullptr);
    // typeid on a reference to the polymorphic base yields the class of the object behind it, not
    // Shape itself.
    Shape const& made = *shape;
    EXPECT_EQ(std::type_index(typeid(made)), c.type) << '"' << c.name << '"';
}

// Names are matched with their case: "oval" gives OvalShape, while "Oval" and "OVAL" fall back to
// RectShape like the unknown "triangle" and the empty name. Direction turns the sideways tags and
// the vertical one: "right tag" is TagLeftShape with false and TagRightShape with true, and
// "vertical tag" goes from up to down.
INSTANTIATE_TEST_SUITE_P(
    Names, ShapeNameTest,
    ::testing::Values(
        NameCase{"rectangle", false, typeid(RectShape)},
        NameCase{"normal", false, typeid(RectShape)}, NameCase{"", false, typeid(RectShape)},
        NameCase{"Oval", false, typeid(RectShape)}, NameCase{"OVAL", true, typeid(RectShape)},
        NameCase{"triangle", false, typeid(RectShape)}, NameCase{"oval", false, typeid(OvalShape)},
        NameCase{"diamond", false, typeid(DiamondShape)},
        // Without Direction a tag points right, against its name.
        NameCase{"tag", false, typeid(TagRightShape)}, NameCase{"tag", true, typeid(TagLeftShape)},
        NameCase{"left tag", false, typeid(TagRightShape)},
        NameCase{"left tag", true, typeid(TagLeftShape)},
        NameCase{"right tag", false, typeid(TagLeftShape)},
        NameCase{"right tag", true, typeid(TagRightShape)},
        NameCase{"down tag", false, typeid(TagDownShape)},
        NameCase{"up tag", true, typeid(TagUpShape)},
        NameCase{"vertical tag", false, typeid(TagUpShape)},
        NameCase{"vertical tag", true, typeid(TagDownShape)},
        NameCase{"bubble", false, typeid(BubbleShape)}, NameCase{"hex", false, typeid(BiTagShape)},
        NameCase{"lozenge", false, typeid(LozengeShape)},
        NameCase{"cloud", false, typeid(CloudShape)}, NameCase{"leaf", false, typeid(LeafShape)},
        NameCase{"lotus", false, typeid(LotusShape)},
        NameCase{"banner", false, typeid(BannerShape)},
        NameCase{"arrow", false, typeid(ArrowShape)},
        NameCase{"container", false, typeid(ContainerShape)},
        NameCase{"agent", false, typeid(AgentShape)}));

TEST_F(ShapeFixture, ARecordNamesItsShapeFromItsKind) {
    Node* container = Make("container");
    // A child is what turns the node into a container. No Shape is set on it, yet its record
    // yields a ContainerShape.
    Make("child", container);
    Set(note, "Shape", "oval");
    std::unique_ptr<Shape> oval = Shape::Create(Record(note));
    std::unique_ptr<Shape> box = Shape::Create(Record(container));
    Shape const& ovalShape = *oval;
    Shape const& boxShape = *box;
    EXPECT_EQ(std::type_index(typeid(ovalShape)), std::type_index(typeid(OvalShape)));
    EXPECT_EQ(std::type_index(typeid(boxShape)), std::type_index(typeid(ContainerShape)));
    // Without a record there is still a shape, so callers need not test the result for null.
    EXPECT_NE(Shape::Create(nullptr), nullptr);
}

// The radius is a quarter of the width but at most 5: 12 / 4 = 3, 20 / 4 = 5, and 300 / 4 = 75 is
// held at 5. The agent shape does not shrink its radius, so at 12 wide it keeps 5 until SetRadius
// replaces it.
TEST_F(ShapeFixture, AContainerUnderTwentyWideHasAQuarterOfItsWidthAsRadius) {
    EXPECT_EQ(ContainerShape(SRect(0, 0, 12, 40)).Radius(), 3.0);
    EXPECT_EQ(ContainerShape(SRect(0, 0, 20, 40)).Radius(), 5.0);
    EXPECT_EQ(ContainerShape(SRect(0, 0, 300, 40)).Radius(), 5.0);
    AgentShape agent(SRect(0, 0, 12, 40));
    EXPECT_EQ(agent.Radius(), 5.0);
    agent.SetRadius(2);
    EXPECT_EQ(agent.Radius(), 2.0);
}

// ---- Title rectangles ----------------------------------------------------------------------

struct TitleCase {
    char const* name;
    bool direction;
    // Serves both as the shape's own bounds and as the title rectangle to be adjusted.
    SRect given;
    // Edges in the order left, top, right, bottom, not a width and a height.
    SRect expected;
};

class TitleRectTest : public ShapeFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleRectTest, TheTitleFitsInsideTheShape) {
    TitleCase const& c = GetParam();
    Set(note, "Direction", c.direction ? "true" : "false");
    // The shape is a temporary that lives until the end of the statement; the adjusted rectangle
    // is copied out before it goes.
    SRect const got = Shape::Create(c.name, note, c.given)->AdjustTitleRect(c.given);
    // The edges are fractions of the size, such as 19.2 of 120, which binary floating point cannot
    // hold exactly, hence the tolerance.
    EXPECT_NEAR(got.Left(), c.expected.Left(), 1e-9) << c.name;
    EXPECT_NEAR(got.Top(), c.expected.Top(), 1e-9) << c.name;
    EXPECT_NEAR(got.Right(), c.expected.Right(), 1e-9) << c.name;
    EXPECT_NEAR(got.Bottom(), c.expected.Bottom(), 1e-9) << c.name;
}

// 120 by 40, so that eighths, fifths and half heights come out as easily read numbers: an oval's
// title loses 120 / 8 = 15 at each side and 40 / 8 = 5 above and below.
SRect const kWide(0, 0, 120, 40);

// Turning a shape does not always mirror its title. The arrow gives up 19.2 on the left with false
// but only 7.2 on the right with true, and the leaf goes from margins of 7.5 and 18.75 to 20 and
// 6.25. A lozenge yields along its longer side: at 120 by 40 it loses 20 left and right, at 20 by
// 50 it loses 10 above and below, and the square one loses 2 all round.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TitleRectTest,
    ::testing::Values(TitleCase{"rectangle", false, kWide, kWide},
                      TitleCase{"oval", false, kWide, SRect(15, 5, 105, 35)},
                      TitleCase{"diamond", false, kWide, SRect(20, 0, 100, 40)},
                      // The right tag gives up half its point: half the height, rounded.
                      TitleCase{"tag", false, kWide, SRect(0, 0, 110, 40)},
                      TitleCase{"tag", false, SRect(0, 0, 41, 41), SRect(0, 0, 31, 41)},
                      // A narrow one keeps 5 units of body: 7 of point, halved towards zero.
                      TitleCase{"tag", false, SRect(0, 0, 12, 40), SRect(0, 0, 9, 40)},
                      TitleCase{"tag", true, kWide, SRect(20, 0, 100, 40)},
                      TitleCase{"tag", true, SRect(0, 0, 50, 40), SRect(5, 10, 45, 30)},
                      TitleCase{"hex", false, kWide, SRect(20, 0, 100, 40)},
                      TitleCase{"down tag", false, kWide, SRect(0, 0, 120, 30)},
                      TitleCase{"up tag", false, kWide, SRect(0, 10, 120, 40)},
                      TitleCase{"lozenge", false, kWide, SRect(20, 0, 100, 40)},
                      TitleCase{"lozenge", false, SRect(0, 0, 20, 50), SRect(0, 10, 20, 40)},
                      TitleCase{"lozenge", false, SRect(0, 0, 32, 32), SRect(2, 2, 30, 30)},
                      TitleCase{"bubble", false, kWide, SRect(15, 4, 105, 28)},
                      TitleCase{"cloud", false, kWide, SRect(15, 4, 105, 28)},
                      TitleCase{"container", false, kWide, SRect(15, 0, 105, 32)},
                      TitleCase{"agent", false, kWide, SRect(15, 0, 105, 32)},
                      TitleCase{"banner", false, kWide, SRect(0, 5, 120, 35)},
                      TitleCase{"arrow", false, kWide, SRect(19.2, 8, 120, 32)},
                      TitleCase{"arrow", true, kWide, SRect(0, 8, 112.8, 32)},
                      TitleCase{"leaf", false, kWide, SRect(7.5, 0, 101.25, 40)},
                      TitleCase{"leaf", true, kWide, SRect(20, 0, 113.75, 40)},
                      TitleCase{"lotus", false, kWide, SRect(18, 0, 104.7, 40)},
                      TitleCase{"lotus", true, kWide, SRect(30, 0, 120, 40)}));

// ---- Borders -------------------------------------------------------------------------------

struct BorderCase {
    // The map's scale; at 32 a border is as wide as its attribute says.
    double scale;
    char const* bevel;
    char const* border;
    // Whether the record is marked as lying inside a container, which cuts a visible border down
    // to 1.
    bool inside;
    int expected;
};

class ScaledBorderTest : public ShapeFixture, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(ScaledBorderTest, TheBorderScalesWithTheMap) {
    BorderCase const& c = GetParam();
    // The scale is read through the record's map view, which Record sets to this host.
    host->scale = c.scale;
    Set(note, "BorderBevel", c.bevel);
    Set(note, "Border", c.border);
    LayoutInfo* record = Record(note);
    record->SetInside(c.inside);
    EXPECT_EQ(RectShape(SRect(0, 0, 40, 40)).ScaledBorder(record), c.expected);
}

// The width is border x scale / 32 with the fraction dropped: 3 x 16 / 32 = 1.5 becomes 1, 2 x 64
// / 32 = 4, and 3 x 8 / 32 = 0.75 vanishes to 0. The bevel "none" gives 0 whatever the border
// says, and inside a container 7 becomes 1.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledBorderTest,
                         ::testing::Values(BorderCase{32, "plain", "20", false, 20},
                                           BorderCase{16, "plain", "3", false, 1},
                                           BorderCase{64, "raised", "2", false, 4},
                                           BorderCase{32, "none", "5", false, 0},
                                           BorderCase{32, "plain", "0", false, 0},
                                           BorderCase{32, "plain", "7", true, 1},
                                           BorderCase{8, "plain", "3", false, 0}));

TEST_F(ShapeFixture, AnAutomaticBorderTakesTheNotesColour) {
    Set(note, "Color", "#ff0000");
    Set(note, "BorderColor", "automatic");
    // One shape answers both questions below, so the colour has to be read from the note at each
    // call and not kept from the first.
    RectShape shape(kWide);
    EXPECT_EQ(shape.GetBorderColor(note), PColor("#ff0000"));
    Set(note, "BorderColor", "#0000ff");
    EXPECT_EQ(shape.GetBorderColor(note), PColor("#0000ff"));
}

// ---- Bodies --------------------------------------------------------------------------------

TEST_F(ShapeFixture, APlainBorderOfTwentyOnAFortyWideBodyIsStrokedTenWide) {
    Set(note, "BorderBevel", "plain");
    Set(note, "Border", "20");
    Set(note, "Pattern", "");
    Calls const calls = Drawn("rectangle", SRect(0, 0, 40, 100));
    // Each search starts where the last one ended, so the test fixes the order as well as the
    // calls: pen width, frame, then fill.
    auto stroke = std::find(calls.begin(), calls.end(), "SetLineWidth 10");
    ASSERT_NE(stroke, calls.end());
    // Inset 4 on each side for the pen, 4 more for the fill.
    auto framed = std::find(stroke, calls.end(), "StrokeRect 4 4 32 92");
    ASSERT_NE(framed, calls.end());
    // Rectangles are recorded as left, top, width and height: 40 - 2 x 4 = 32 for the frame and 40
    // - 2 x 8 = 24 for the fill. A pen of 10 centred at 4 reaches in to 9, so the fill starting at
    // 8 has to follow the stroke to leave a clean inner edge.
    EXPECT_NE(std::find(framed, calls.end(), "FillRect 8 8 24 84"), calls.end());
}

TEST_F(ShapeFixture, ARaisedBevelFillsTheWholeBodyWithoutAStroke) {
    Set(note, "BorderBevel", "raised");
    Set(note, "Pattern", "");
    Calls const calls = Drawn("rectangle", SRect(0, 0, 40, 100));
    EXPECT_TRUE(Has(calls, "FillRect 0 0 40 100"));
    // Looks for the prefix, so a stroke of any kind counts, not only StrokeRect.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](std::string const& c) { return c.rfind("Stroke", 0) == 0; }),
              0);
}

TEST_F(ShapeFixture, ATransparentShapeGetsNoFill) {
    Set(note, "Color", "transparent");
    // The fill is named so that the transparent colour has something to suppress: it must win over
    // the Fill attribute too.
    Set(note, "Fill", "paper");
    for (char const* name : {"oval", "cloud", "tag", "container"}) {
        Calls const calls = Drawn(name, kWide);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](std::string const& c) {
                                    // "Draw" catches images and gradients besides the fills.
                                    // Setting a fill colour is still allowed, since "SetFillColor"
                                    // begins with neither word.
                                    return c.rfind("Fill", 0) == 0 || c.rfind("Draw", 0) == 0;
                                }),
                  0)
            << name;
    }
}

TEST_F(ShapeFixture, AShapeWashesTheMapsColourJustOutsideItsOutline) {
    Node* map = Make("map");
    // The wash takes its colour from the container's map, so the drawn note has to sit inside a
    // node with a background colour of its own.
    Node* child = Make("child", map);
    Set(map, "MapBackgroundColor", "#00ff00");
    Set(child, "Color", "#ff0000");
    Set(child, "Pattern", "");
    // Drawn works on this member, so the child takes the place of the fixture's note.
    note = child;
    Calls const calls = Drawn("oval", kWide);
    // The bounds grown by 32 and the outline, clipped by the even-odd rule, then the map's
    // colour; the body's own colour after.
    auto clip = std::find(calls.begin(), calls.end(), "Clip even-odd");
    ASSERT_NE(clip, calls.end());
    // Searched from the clip onwards: painted before the clip, the wash would spread over the body
    // as well.
    auto wash = std::find(clip, calls.end(), "SetFillColor #00ff00 1");
    ASSERT_NE(wash, calls.end());
    EXPECT_NE(std::find(wash, calls.end(), "SetFillColor #ff0000 1"), calls.end());
}

TEST_F(ShapeFixture, APieIsAFillKindOnAnOvalAndOnlyAChartOnARectangle) {
    Set(note, "Color", "#ff0000");
    Set(note, "BorderBevel", "none");
    Set(note, "Pattern", "pie");
    // A colour different from the note's, so that the chart's background can be told from the
    // plain fill below it.
    Set(note, "PlotBackgroundColor", "#00ff00");
    // "pie" names no fill kind: the oval falls back to a plain fill in its colour, and the
    // chart lays its background over it.
    Calls const oval = Drawn("oval", kWide);
    // One fill is the fallback in the note's colour and the other is the chart's background.
    EXPECT_EQ(CountOf(oval, "FillRect 0 0 120 40"), 2);
    EXPECT_LT(IndexOf(oval, "SetFillColor #ff0000"), IndexOf(oval, "SetFillColor #00ff00"));
    // The search begins at the chart's background, so an arc counts only if it is drawn on top of
    // it.
    EXPECT_GE(IndexOf(oval, "AddArc", IndexOf(oval, "SetFillColor #00ff00")), 0);
    // The rectangle's plain fill comes from its bevel; the pattern adds only the chart.
    Calls const rect = Drawn("rectangle", kWide);
    EXPECT_EQ(CountOf(rect, "FillRect 0 0 120 40"), 2);
    EXPECT_GE(IndexOf(rect, "AddArc", IndexOf(rect, "SetFillColor #00ff00")), 0);
}

TEST_F(ShapeFixture, WithoutChartsABargraphRectangleIsFilledPlainly) {
    Set(note, "BorderBevel", "none");
    Set(note, "Pattern", "bargraph");
    // As a fill kind "bargraph" means nothing, so the colour is laid twice; without charts once.
    EXPECT_EQ(CountOf(Drawn("rectangle", kWide, false), "FillRect 0 0 120 40"), 2);
    // With charts off the pattern adds nothing and only the fill that comes with the bevel
    // remains.
    EXPECT_EQ(CountOf(Drawn("rectangle", kWide, true), "FillRect 0 0 120 40"), 1);
}

TEST_F(ShapeFixture, TheChartPatternsAreNamedExactly) {
    for (char const* p : {"plot", "bargraph", "xyplot", "pie", "ring"})
        EXPECT_TRUE(PlxPlot::IsPlot(p));
    // The match is exact and minds capitals. "vbar" is a bar to IsBar below and still no plot
    // here, so the two questions cannot stand in for each other.
    for (char const* p : {"bar", "vbar", "Pie", "", "gradient"}) EXPECT_FALSE(PlxPlot::IsPlot(p));
    EXPECT_TRUE(PlxPlot::IsBar("vbar"));
    EXPECT_FALSE(PlxPlot::IsBar("pie"));
    EXPECT_TRUE(PlxPlot::IsRing("ring"));
    // Ring and pie are separate kinds, although IsPlot accepts both.
    EXPECT_FALSE(PlxPlot::IsPie("ring"));
}

// ---- Outlines ------------------------------------------------------------------------------

TEST_F(ShapeFixture, TheOutlineFollowsTheNotesDirection) {
    SRect const r(0, 0, 100, 40);
    // A point on the left leaves the left middle inside and the left top corner outside.
    Set(note, "Direction", "true");
    QPainterPath const left = Shape::Outline("tag", note, r);
    EXPECT_TRUE(left.contains(QPointF(1, 20)));
    EXPECT_FALSE(left.contains(QPointF(1, 1)));
    Set(note, "Direction", "false");
    // Turned to the right, the cut corners change sides: (1, 1) is now in the body and (99, 1)
    // lies beyond the slope of the point.
    QPainterPath const right = Shape::Outline("tag", note, r);
    EXPECT_TRUE(right.contains(QPointF(1, 1)));
    EXPECT_FALSE(right.contains(QPointF(99, 1)));
}

// What keeps a drawn outline tells notes apart by their Direction, Base, Tip and Bend only where
// the shape says it reads them: a shape left out would be drawn from another note's outline.
class ShapeParameterTest : public ShapeFixture, public ::testing::WithParamInterface<char const*> {
protected:
    // Writes all four attributes on each call, so nothing is left over from the previous one, and
    // asks for a fresh outline rather than a kept one.
    QPainterPath OutlineWith(char const* direction, char const* base, char const* tip,
                             char const* bend) {
        Set(note, "Direction", direction);
        Set(note, "Base", base);
        Set(note, "Tip", tip);
        Set(note, "LeafBend", bend);
        return Shape::Outline(GetParam(), note, SRect(10, 20, 120, 50));
    }
};

TEST_P(ShapeParameterTest, AShapeReadsTheDirectionAndLeafNumbersWhereTheyChangeItsOutline) {
    std::string const name = GetParam();
    QPainterPath const plain = OutlineWith("false", "0.25", "0.3", "0.2");
    // Only the direction differs from the plain outline here, so any change in the path comes from
    // it.
    bool const turns = OutlineWith("true", "0.25", "0.3", "0.2") != plain;
    // Base, Tip and Bend change together. The test shows that a shape reads the leaf numbers, not
    // which of them matters.
    bool const bends = OutlineWith("false", "0.75", "0.6", "0.5") != plain;
    // Compared for equality, so it fails both ways: for a shape that reads the direction
    // unannounced, and for one that claims to read it while its outline stays the same.
    EXPECT_EQ(Shape::ReadsDirection(name), turns) << '"' << name << '"';
    EXPECT_EQ(Shape::ReadsLeafNumbers(name), bends) << '"' << name << '"';
}

// The kept outline answers what a fresh one would, whatever was asked before it: another note of
// the same shape, the same note turned or bent, another size.
TEST_P(ShapeParameterTest, AKeptOutlineIsTheOutlineOfTheNoteAsItIsNow) {
    std::string const name = GetParam();
    // Differs from the note in Direction and Base, so an outline kept for it would be wrong for
    // the note wherever the shape reads those.
    Node* other = Make("other");
    Set(other, "Direction", "true");
    Set(other, "Base", "0.6");
    SRect const r(10, 20, 120, 50);
    struct Look {
        char const* direction;
        char const* base;
        char const* tip;
        char const* bend;
    };
    // The last look repeats the first, so the outline must also come back right after the note was
    // turned and bent in between.
    for (Look const look :
         {Look{"false", "0.25", "0.3", "0.2"}, Look{"true", "0.25", "0.3", "0.2"},
          Look{"false", "0.75", "0.6", "0.5"}, Look{"false", "0.25", "0.3", "0.2"}}) {
        Set(note, "Direction", look.direction);
        Set(note, "Base", look.base);
        Set(note, "Tip", look.tip);
        Set(note, "LeafBend", look.bend);
        (void)Shape::KeptOutline(name, other, r);
        // The other note was asked for just before, with the same name and rectangle; only the
        // attributes can keep the two outlines apart.
        EXPECT_EQ(Shape::KeptOutline(name, note, r), Shape::Outline(name, note, r))
            << '"' << name << "\" direction " << look.direction << " base " << look.base;
        // Moves the right edge alone, from 120 to 140. An outline kept by name, attributes and
        // position without the size would fail here.
        SRect const wider(10, 20, 140, 50);
        EXPECT_EQ(Shape::KeptOutline(name, note, wider), Shape::Outline(name, note, wider));
    }
}

// Both parameterised tests above run over this list, and a new shape name is checked by them only
// once it is added here. "Oval" stands for the names that fall back to the rectangle.
INSTANTIATE_TEST_SUITE_P(EveryShape, ShapeParameterTest,
                         ::testing::Values("rectangle", "Oval", "oval", "diamond", "tag",
                                           "left tag", "right tag", "down tag", "up tag",
                                           "vertical tag", "bubble", "hex", "lozenge", "cloud",
                                           "leaf", "lotus", "banner", "arrow", "container",
                                           "agent"));

TEST_F(ShapeFixture, TheShadowCastsTheInstalledOutline) {
    SRect const r(0, 0, 100, 40);
    // With false, the painters' tag points right while the framework's points left, which makes
    // the corner (1, 1) tell the two apart.
    Set(note, "Direction", "false");
    // The framework's own outlines know no direction: its tag always points left.
    EXPECT_FALSE(BodyOutline::Of({}, "tag", note, r).contains(QPointF(1, 1)));
    // The same static function the painters use, passed as a plain pointer, so the shadow and the
    // body share one source for their outline.
    BodyOutline::Maker const painters = &Shape::Outline;
    EXPECT_TRUE(BodyOutline::Of(painters, "tag", note, r).contains(QPointF(1, 1)));
    EXPECT_FALSE(BodyOutline::Of(painters, "tag", note, r).contains(QPointF(99, 1)));
}

// A rectangle's outline asked for without a context is made directly: the very path a scratch
// context of its own makes, element for element.
class RectOutlineTest : public ::testing::TestWithParam<SRect> {};

TEST_P(RectOutlineTest, WithoutAContextTheOutlineIsTheScratchContextsPath) {
    RectShape const shape(GetParam());
    // Declared before the DC that draws through it, and therefore destroyed after it.
    platform::GraphicsContext scratch;
    QuartzDC dc(&scratch);
    QPainterPath const made = shape.CreatePath(&dc);
    QPainterPath const direct = shape.CreatePath(nullptr);
    // The fill rule is no part of the element list, so it needs a comparison of its own.
    EXPECT_EQ(direct.fillRule(), made.fillRule());
    // Stops the test on a mismatch, since the loop would otherwise read past the end of the
    // shorter path.
    ASSERT_EQ(direct.elementCount(), made.elementCount());
    for (int i = 0; i < made.elementCount(); ++i) {
        QPainterPath::Element const& a = direct.elementAt(i);
        QPainterPath::Element const& b = made.elementAt(i);
        EXPECT_EQ(a.type, b.type) << i;
        // Exact equality on purpose: the direct path must do the same arithmetic in the same
        // order, for a rounding difference in the last digit already fails.
        EXPECT_EQ(a.x, b.x) << i;
        EXPECT_EQ(a.y, b.y) << i;
    }
    EXPECT_EQ(direct.currentPosition(), made.currentPosition());
}

// Fractions and mixed magnitudes such as 3e-9 beside 2e6 bring out rounding differences, negative
// edges test the sign, and the rectangle from 5 to 5 has no width at all.
INSTANTIATE_TEST_SUITE_P(Rects, RectOutlineTest,
                         ::testing::Values(SRect(16, 16, 116, 66), SRect(0.3, 7.7, 96.45, 48.1),
                                           SRect(-40, -20.5, -3, 2), SRect(5, 5, 5, 9),
                                           SRect(1e-7, 3e-9, 1e6 + 0.1, 2e6),
                                           SRect(64, 64, 160, 112)));

}  // namespace
}  // namespace plx
