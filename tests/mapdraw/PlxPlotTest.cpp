/*
 * Follows a plot from its description text to the calls it paints: the parsing into kind and
 * arguments, the gauges that DrawBar paints directly for a note, and the charts that CreatePlot
 * builds from a layout record. Most tests draw into a recording context and compare its condensed
 * lines, so colours and coordinates are checked exactly; others read the raw or scaled values from
 * the plot object. Heights grow upwards in scaled values but y grows downwards in the painted
 * lines. The last test installs its own action language and has to remove it again before it ends.
 */
#include "mapdraw/PlxPlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/TrustGate.h"
#include "mapdraw/Plot.h"
#include "mapdraw/PlotKit.h"
#include "mapdraw/XYPlot.h"
#include "model/Adornment.h"
#include "model/NodeMaker.h"

namespace plx {
namespace {

using plotkit::Calls;
using plotkit::CountStarting;
using plotkit::Painted;
using plotkit::PlotFixture;

// ---- Parsing -------------------------------------------------------------------------------

struct ParseCase {
    // The text goes in and the rest must come out. The plot and bar flags are never both true, and
    // both are false when the name is no known kind.
    char const* text;
    char const* name;
    std::vector<std::string> args;
    bool plot;
    bool bar;
};

class PlotParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PlotParseTest, TheDescriptionGivesItsKindAndArguments) {
    ParseCase const& c = GetParam();
    PlxPlot const plot(c.text);
    EXPECT_EQ(plot.Input(), c.text);
    EXPECT_EQ(plot.Name(), c.name);
    EXPECT_EQ(plot.Arguments().GetList(), c.args);
    EXPECT_EQ(plot.IsPlot(), c.plot);
    EXPECT_EQ(plot.IsBar(), c.bar);
    // The painters' tests of the pattern text agree.
    EXPECT_EQ(PlxPlot::IsPlot(c.text), c.plot);
    // The static tests take the raw text and must agree with the parsed object, since callers may
    // use either.
    EXPECT_EQ(PlxPlot::IsBar(c.text), c.bar);
    EXPECT_EQ(PlxPlot::IsPlotOrBar(c.text), c.plot || c.bar);
}

// An escaped parenthesis does not open the arguments, so the whole text becomes the name and
// matches no kind. A parenthesis at the very start does not open them either. The ring case with
// non-ASCII bytes around it shows that trimming is not limited to ASCII blanks.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, PlotParseTest,
    ::testing::Values(
        ParseCase{"plot($Width, 0, 10)", "plot", {"$Width", "0", "10"}, true, false},
        ParseCase{"bar", "bar", {}, false, true},
        // Kinds are named exactly.
        ParseCase{"Plot($Width)", "Plot", {"$Width"}, false, false},
        ParseCase{"PLOT", "PLOT", {}, false, false},
        // Spaces before the kind and before its parenthesis do not count.
        ParseCase{"  plot  ($Width,1)", "plot", {"$Width", "1"}, true, false},
        // A backslash takes the next character as it is, and is dropped.
        ParseCase{"v\\bar(3)", "vbar", {"3"}, false, true},
        ParseCase{"bar\\(3)", "bar(3)", {}, false, false},
        // An unclosed parenthesis leaves no arguments; the kind stands.
        ParseCase{"plot($Width, 0", "plot", {}, true, false},
        ParseCase{"(pie)", "(pie)", {}, false, false}, ParseCase{"", "", {}, false, false},
        // Empty arguments are dropped; commas inside parentheses and quotes stay.
        ParseCase{"ring(1,,2)", "ring", {"1", "2"}, true, false},
        ParseCase{"xyplot($Xpos, max($Ypos,1), \"a,b\")",
                  "xyplot",
                  {"$Xpos", "max($Ypos,1)", "\"a,b\""},
                  true,
                  false},
        ParseCase{"gradient", "gradient", {}, false, false},
        // One word is its own kind, trimmed, with no arguments.
        ParseCase{"plain", "plain", {}, false, false}, ParseCase{"pie", "pie", {}, true, false},
        ParseCase{"vbar", "vbar", {}, false, true}, ParseCase{"plot \t", "plot", {}, true, false},
        ParseCase{"\xC2\xA0ring\xE2\x80\x83", "ring", {}, true, false},
        ParseCase{"Bar", "Bar", {}, false, false},
        ParseCase{"  bar graph ", "bar graph", {}, false, false}));

TEST(PlotKindTest, EachChartKindIsTestedByName) {
    EXPECT_TRUE(PlxPlot("pie(1)").IsPie());
    EXPECT_TRUE(PlxPlot("ring").IsRing());
    EXPECT_TRUE(PlxPlot("xyplot").IsXYPlot());
    EXPECT_FALSE(PlxPlot("ring").IsPie());
    // A bargraph counts as a plot despite its name; only the gauges bar and vbar count as bars in
    // these cases.
    EXPECT_TRUE(PlxPlot("bargraph").IsPlot());
    // The target is the fourth argument, after value, minimum and maximum, so three arguments give
    // no marker.
    EXPECT_FALSE(PlxPlot("bar(1, 2, 3)").HasTargetMarker());
    EXPECT_TRUE(PlxPlot("bar(1, 2, 3, 4)").HasTargetMarker());
    // Assigned from a temporary, so the copy must still hold its name, input and arguments once
    // the source is gone.
    PlxPlot copy;
    copy = PlxPlot("vbar(7)");
    EXPECT_EQ(copy.Name(), "vbar");
    EXPECT_EQ(copy.Input(), "vbar(7)");
    EXPECT_EQ(copy.Arguments().GetList(), std::vector<std::string>{"7"});
}

// ---- Bars ------------------------------------------------------------------------------------

struct GaugeCase {
    // Used twice: as the note's Pattern and as the description that is drawn.
    char const* pattern;
    // What is painted in the 100 x 20 gauge: Color is red, Color2 blue, PlotColor green.
    std::vector<std::string> painted;
};

class PlotBarTest : public PlotFixture, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(PlotBarTest, TheGaugeFillsItsRatioAndMarksItsTarget) {
    Node* note = Plotted(GetParam().pattern);
    Set(note, "Color", "#ff0000");
    Set(note, "Color2", "#0000ff");
    Set(note, "PlotColor", "#00ff00");
    // 1e999 lies beyond the largest double, about 1.8e308, so these attributes give the gauge
    // extreme numbers for its value and range. Subtracting such ends directly would overflow or
    // give NaN; the expected ratios of 1 and 0.5 rule that out.
    Set(note, "Subtitle", "1e999");
    Set(note, "TableHeading", "-1e999");
    RecordingDC dc;
    PlxPlot(GetParam().pattern).DrawBar(&dc, note, SRect(0, 0, 100, 20));
    EXPECT_EQ(Painted(dc.Calls()), GetParam().painted);
}

// For bar(30, 0, 100, 80) the ratio is 0.3, so 30 of 100 points are filled and the target stands
// at x 80. The same numbers in vbar fill 6 of 20 points, from y 14 down, with the target at 20 -
// 16 = 4. The solid target line takes the colour of the part it does not lie on, so it stays
// visible. A full gauge omits its empty rectangle, but an empty one still paints a filled part of
// no width.
INSTANTIATE_TEST_SUITE_P(
    Gauges, PlotBarTest,
    ::testing::Values(
        // Without arguments half is filled.
        GaugeCase{"bar", {"rect #0000ff 1: 0 0 50 20", "rect #ff0000 1: 50 0 50 20"}},
        // A vertical gauge fills from the bottom.
        GaugeCase{"vbar(50)", {"rect #ff0000 1: 0 0 100 10", "rect #0000ff 1: 0 10 100 10"}},
        // Beyond the range the ratio stops at 1; in an empty range it is 0.
        GaugeCase{"bar(150, 0, 100)", {"rect #0000ff 1: 0 0 100 20"}},
        GaugeCase{"bar(5, 10, 10)", {"rect #0000ff 1: 0 0 0 20", "rect #ff0000 1: 0 0 100 20"}},
        // The target above the value is marked in Color2, overlaid in the plot colour.
        GaugeCase{"bar(30, 0, 100, 80)",
                  {"rect #0000ff 1: 0 0 30 20", "rect #ff0000 1: 30 0 70 20",
                   "stroke #0000ff 1: M 80 0 L 80 20", "stroke #00ff00 1: M 80 0 L 80 20"}},
        GaugeCase{"bar(90, 0, 100, 80)",
                  {"rect #0000ff 1: 0 0 90 20", "rect #ff0000 1: 90 0 10 20",
                   "stroke #ff0000 1: M 80 0 L 80 20", "stroke #00ff00 1: M 80 0 L 80 20"}},
        GaugeCase{"vbar(30, 0, 100, 80)",
                  {"rect #ff0000 1: 0 0 100 14", "rect #0000ff 1: 0 14 100 6",
                   "stroke #0000ff 1: M 0 4 L 100 4", "stroke #00ff00 1: M 0 4 L 100 4"}},
        // Numbers at the ends of what a double holds still give their ratio.
        GaugeCase{"bar($Subtitle, $TableHeading, $Subtitle)", {"rect #0000ff 1: 0 0 100 20"}},
        GaugeCase{"bar(0, $TableHeading, $Subtitle)",
                  {"rect #0000ff 1: 0 0 50 20", "rect #ff0000 1: 50 0 50 20"}}));

TEST_F(PlotFixture, TheTargetMarkerIsDottedTwoOnTwoOff) {
    Node* note = Plotted("bar(30, 0, 100, 80)");
    RecordingDC dc;
    PlxPlot("bar(30, 0, 100, 80)").DrawBar(&dc, note, SRect(0, 0, 100, 20));
    Calls const& calls = dc.Calls();
    // Splits the recording in two: strokes before this call are solid, those after it dashed.
    auto const dash = std::find(calls.begin(), calls.end(), "SetLineDash phase 0 pattern 2 2");
    ASSERT_NE(dash, calls.end());
    // Only the second, overlaid line is dotted.
    EXPECT_EQ(std::count(calls.begin(), dash, "StrokePath"), 1);
    EXPECT_EQ(std::count(dash, calls.end(), "StrokePath"), 1);
}

// ---- Line and bar graphs ---------------------------------------------------------------------

class LinePlotFixture : public PlotFixture {
protected:
    // With a range of 0 to 10, each unit is 4 points high, so a value of 5 lies at y 20.
    static constexpr SRect kRect{0, 0, 100, 40};
    // Matches only notes made by Styled, which sets yellow at half opacity.
    static constexpr char const* kBackground = "rect #ffff00 0.5: 0 0 100 40";
};

// One point makes no line, and the target of 5 in the pattern is not drawn either.
TEST_F(LinePlotFixture, APlotOfOneChildDrawsOnlyItsBackground) {
    EXPECT_EQ(Drawn(Styled("plot($Xpos, 0, 10, 5)", {5}), kRect), Calls{kBackground});
}

TEST_F(LinePlotFixture, ABargraphOfOneChildIsOneBarAcrossTheWidth) {
    EXPECT_EQ(Drawn(Styled("bargraph($Xpos, 0, 10, 5)", {5}), kRect),
              (Calls{kBackground, "fill #00ff00 1: M 0 20 L 100 20 L 100 40 L 0 40 Z"}));
}

// Three bars share 100 points, so the inner edges at 33.3 and 66.7 round to 33 and 67. The values
// 0, 10 and 5 put the tops at y 40, 0 and 20.
TEST_F(LinePlotFixture, BargraphStepsRoundToWholePoints) {
    Calls const painted = Drawn(Styled("bargraph($Xpos, 0, 10)", {0, 10, 5}), kRect);
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1],
              "fill #00ff00 1: M 0 40 L 33 40 L 33 0 L 67 0 L 67 20 L 100 20 L 100 40 L 0 40 Z");
}

// The values are clamped to 0, 5 and 10, which gives y 40, 20 and 0. Unlike bars, the points of a
// line run from edge to edge, at x 0, 50 and 100, before the shape is closed along the bottom.
TEST_F(LinePlotFixture, ValuesBeyondTheRangeLieOnItsEdges) {
    Calls const painted = Drawn(Styled("plot($Xpos, 0, 10)", {-5, 5, 15}), kRect);
    EXPECT_EQ(painted,
              (Calls{kBackground, "fill #00ff00 1: M 0 40 L 50 20 L 100 0 L 100 40 L 0 40 Z"}));
}

TEST_F(LinePlotFixture, WithoutARangeTheValuesSpanTheHeightAndEqualOnesLieAtTheBottom) {
    RecordingDC dc;
    std::unique_ptr<Plot> spread = Made(Styled("plot($Xpos)", {2, 6, 4}), kRect, dc);
    // The lowest value becomes 0 and the highest the full height: 4 lies halfway from 2 to 6 and
    // gives 20. Equal values leave a span of zero, which must not be divided by. Made replaces the
    // fixture's record, so this plot is read before the next one is made.
    EXPECT_EQ(spread->ScaledValues(), (std::vector<double>{0, 40, 20}));
    std::unique_ptr<Plot> flat = Made(Styled("plot($Xpos)", {3, 3}), kRect, dc);
    EXPECT_EQ(flat->ScaledValues(), (std::vector<double>{0, 0}));
}

struct TargetCase {
    char const* pattern;
    int lines;
    // Compared only when a line is expected.
    char const* line;
};

class PlotTargetTest : public LinePlotFixture, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PlotTargetTest, ANonZeroTargetDrawsItsLineAcross) {
    Calls const painted = Drawn(Styled(GetParam().pattern, {0, 10}), kRect);
    EXPECT_EQ(CountStarting(painted, "stroke"), GetParam().lines);
    // The target line is painted last, so it lies over the filled shape.
    if (GetParam().lines) EXPECT_EQ(painted.back(), GetParam().line);
}

// A target of 15 on a range of 10 gives a height of 60, so y is 40 - 60 = -20, outside the
// rectangle. A target of 0 counts as none.
INSTANTIATE_TEST_SUITE_P(Targets, PlotTargetTest,
                         ::testing::Values(TargetCase{"plot($Xpos, 0, 10, 0)", 0, ""},
                                           TargetCase{"plot($Xpos, 0, 10, 5)", 1,
                                                      "stroke #777777 1: M 0 20 L 100 20"},
                                           // Not clamped: a target above the range lies above.
                                           TargetCase{"plot($Xpos, 0, 10, 15)", 1,
                                                      "stroke #777777 1: M 0 -20 L 100 -20"},
                                           // A bargraph reads its target but draws none.
                                           TargetCase{"bargraph($Xpos, 0, 10, 5)", 0, ""}));

struct HeightCase {
    char const* pattern;
    double height;
    bool drawn;
};

class PlotHeightTest : public LinePlotFixture, public ::testing::WithParamInterface<HeightCase> {};

// Looks at the raw calls, because even a background or a saved state would mean that drawing had
// begun.
TEST_P(PlotHeightTest, ARectangleTooLowDrawsNothing) {
    Calls const calls =
        Raw(Styled(GetParam().pattern, {1, 2}), SRect(0, 0, 100, GetParam().height));
    EXPECT_EQ(!calls.empty(), GetParam().drawn);
}

// The heights stand on either side of each limit: plot and pie begin at 3, ring at 6.
INSTANTIATE_TEST_SUITE_P(
    Heights, PlotHeightTest,
    ::testing::Values(HeightCase{"plot($Xpos)", 2, false}, HeightCase{"plot($Xpos)", 3, true},
                      HeightCase{"xyplot($Xpos)", 2, false}, HeightCase{"pie($Xpos)", 2, false},
                      HeightCase{"pie($Xpos)", 3, true}, HeightCase{"ring(50)", 5, false},
                      HeightCase{"ring(50)", 6, true}));

// ---- XY plots --------------------------------------------------------------------------------

TEST_F(LinePlotFixture, AnXYPlotJoinsItsPointsInOrderOfX) {
    // The children are added out of order, so joining them as stored would fail. X runs 0, 50, 100
    // and y runs 40, 20, 0 once sorted. Each square is 4 wide and centred on its point, so the
    // first starts at -2, 38. The shade is a gradient clipped to the area under the line.
    Node* note = Styled("xyplot($Xpos, $Ypos)", {});
    Child(note, 3, 30);
    Child(note, 1, 10);
    Child(note, 2, 20);
    Calls const painted = Drawn(note, kRect);
    // A square on each point, left to right, then the shade under them.
    EXPECT_EQ(painted, (Calls{kBackground, "rect #00ff00 1: -2 38 4 4", "rect #00ff00 1: 48 18 4 4",
                              "rect #00ff00 1: 98 -2 4 4",
                              "clip: M 0 40 L 50 20 L 100 0 L 100 0 L 100 40 L 0 40 Z",
                              "gradient: #00ff00 1 #00ff00 0.25 50 0 50 40"}));
}

TEST_F(LinePlotFixture, AnXYPlotOfOneArgumentHasEveryYAtZero) {
    Node* note = Styled("xyplot($Xpos)", {});
    Child(note, 1, 10);
    Child(note, 2, 20);
    RecordingDC dc;
    std::unique_ptr<Plot> plot = Made(note, kRect, dc);
    // The cast proves which kind CreatePlot chose and gives access to the second values. The
    // children's Ypos of 10 and 20 must not show up there, as the pattern never names it.
    auto const* xy = dynamic_cast<XYPlot const*>(plot.get());
    ASSERT_NE(xy, nullptr);
    EXPECT_EQ(xy->ScaledValues(), (std::vector<double>{0, 100}));
    EXPECT_EQ(xy->ScaledSecondValues(), (std::vector<double>{0, 0}));
}

// The range arguments apply to y alone; x still spans its own values, so 1 and 2 land at 0 and
// 100. A y of 10 is 4 points high, at y 36, and its square starts 2 above that.
TEST_F(LinePlotFixture, AnXYPlotTakesItsYRangeAndTargetFromItsArguments) {
    Node* note = Styled("xyplot($Xpos, $Ypos, 0, 100, 50)", {});
    Child(note, 1, 10);
    Child(note, 2, 200);
    Calls const painted = Drawn(note, kRect);
    EXPECT_EQ(painted.back(), "stroke #777777 1: M 0 20 L 100 20");
    EXPECT_EQ(painted[1], "rect #00ff00 1: -2 34 4 4");  // 10 of 100
    EXPECT_EQ(painted[2], "rect #00ff00 1: 98 -2 4 4");  // 200, at the top
}

// ---- Counted children ------------------------------------------------------------------------

// Deliberately, notes deleted but kept for undo are left out with adornments and separators:
// they are no longer the note's children as the user sees them.
TEST_F(LinePlotFixture, OnlyVisibleChildrenOfTheOriginalAreCounted) {
    // The extra children below carry 40, 50 and 60, so any of them counted by mistake would show
    // in the values.
    Node* note = Styled("plot($Xpos)", {1, 2, 3});
    Node* separator = Child(note, 40);
    Set(separator, "Separator", "true");
    Adornment::Create(note, nullptr, 50, 0, false);
    Child(note, 60)->Hide();
    RecordingDC dc;
    EXPECT_EQ(Made(note, kRect, dc)->Values(), (std::vector<double>{1, 2, 3}));
    // The alias is given no children here, so the values can only come from the note it stands
    // for.
    Node* alias = NodeMaker(doc.get()).MakeAlias(note, root, nullptr);
    LayoutInfo const aliasRecord(alias);
    EXPECT_EQ(Plot::Create(&aliasRecord, PlxPlot("plot($Xpos)"), kRect)->Values(),
              (std::vector<double>{1, 2, 3}));
}

TEST_F(LinePlotFixture, WithoutARecordAPlotHasNoValues) {
    RecordingDC dc;
    std::unique_ptr<Plot> plot = Plot::Create(nullptr, PlxPlot("plot($Xpos, 0, 10, 5)"), kRect);
    EXPECT_EQ(plot->Points(), 0);
    plot->Draw(&dc);
    // Looks for filled paths only; a background would be recorded as a rect and is not ruled out.
    EXPECT_EQ(CountStarting(Painted(dc.Calls()), "fill"), 0);
    // Nothing is compared afterwards: the call only has to return when there is no note.
    PlxPlot("bar(5)").DrawBar(&dc, nullptr, kRect);
}

// ---- Expressions -----------------------------------------------------------------------------

// An expression that notes whether a trust question could be put while it runs.
class AskingValue : public AAValue {
public:
    explicit AskingValue(std::vector<bool>& mayAsk) : AAValue("asking"), mayAsk_(mayAsk) {}
    // Notes the state at the moment of evaluation, since asking may be barred only while a plot
    // runs its expressions. The constant result keeps the plots drawable.
    std::string Value(Node*, MatchList&) override {
        mayAsk_.push_back(TrustGate::MayAsk());
        return "5";
    }

private:
    // Held by reference so that all instances append to one list, which must outlive them.
    std::vector<bool>& mayAsk_;
};

TEST_F(LinePlotFixture, PlotExpressionsRunWithoutTrustQuestions) {
    std::vector<bool> mayAsk;
    Node* note = Styled("plot(x, 0, 10, 5)", {1, 2});
    // From here each expression compiled through this language becomes an AskingValue, whatever
    // its text, so the x in the patterns needs no meaning.
    Action::InstallLanguage(
        nullptr, [&](std::string const&) { return std::make_unique<AskingValue>(mayAsk); });
    RecordingDC dc;
    Made(note, kRect, dc);
    // Relies on the record that Made has just stored. Together the three calls cover a chart of
    // children, a ring and a gauge.
    PlxPlot("ring(x, 0, 10, 5)").CreatePlot(record_.get(), kRect)->Draw(&dc);
    PlxPlot("bar(x, 0, 10, 5)").DrawBar(&dc, note, kRect);
    // Must come before the test returns, because the installed function refers to the local list.
    Action::InstallLanguage(nullptr, nullptr);
    // Without this check the zero count below would also pass if no expression had run.
    ASSERT_FALSE(mayAsk.empty());
    EXPECT_EQ(std::count(mayAsk.begin(), mayAsk.end(), true), 0);
    // The bar on questions must end with the drawing and not leak into later code.
    EXPECT_TRUE(TrustGate::MayAsk());
}

}  // namespace
}  // namespace plx
