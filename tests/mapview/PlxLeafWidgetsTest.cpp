/*
 * Checks where the small controls around a map item's body lie and what they paint. The geometry
 * tests put shape values into a test record and compare the rectangles worked out for a given
 * body. The painting tests draw the same widgets into a recording context, which keeps the drawing
 * calls as texts, and search that list for coordinates that follow from the geometry. Both halves
 * use kBody, so a changed offset shows up in the rectangle table and in the painted coordinates.
 */
#include "mapview/PlxLeafWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/MapItemGeometry.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using Calls = std::vector<std::string>;

// A record whose shape values, summary-table ability and dragged part the test sets.
class WidgetRecord : public itemkit::TestRecord {
public:
    bool CanHaveSummaryTable() const override { return summary; }
    // The tests look for this colour as #ff0000 in the recorded calls, so a widget that is not
    // being dragged must not paint in it.
    PColor TrackingColor() const override { return PColor::BrightRed(); }
    // False at first, so a test that wants the summary table has to switch it on.
    bool summary = false;
};

// Left, top, right and bottom: 100 wide, 60 high, with the middle at y 130. Expected numbers below
// are worked out from these edges.
SRect const kBody(100, 100, 200, 160);
// A default rectangle stands for a leaf widget that the shape does not have.
SRect const kNone;

// SRect takes edges, so the size is added to the corner: Sized(215, 130, 6, 6) runs from (215,
// 130) to (221, 136).
SRect Sized(double x, double y, double w, double h) { return SRect(x, y, x + w, y + h); }

// Shape, bend, base and tip are texts because they go into the record as attribute values. The
// body and the three rectangles expected for it follow.
struct RectCase {
    char const* name;
    char const* shape;
    char const* bend;
    char const* base;
    char const* tip;
    SRect body;
    SRect leaf;
    SRect leafShape;
    SRect direction;
};

class LeafWidgetRects : public ::testing::TestWithParam<RectCase> {};

TEST_P(LeafWidgetRects, LieAroundTheBodyForTheShapesThatHaveThem) {
    RectCase const& c = GetParam();
    WidgetRecord record;
    // The expected rows follow from these values. The leaf widget lies 15 right of the body, at
    // its middle plus bend times half the height: bend -1 on kBody gives 130 - 30 = 100. The shape
    // widget lies at left + 10 + 20 * base and at bottom + 20 * tip: the arrow's base 1 and tip
    // 0.5 give 130 and 170.
    record.values = {{"Shape", c.shape}, {"LeafBend", c.bend}, {"Base", c.base}, {"Tip", c.tip}};
    // The rectangles are worked out without a drawing context, so none is passed.
    PlxLeafWidgets widgets(&record, c.body, nullptr);
    EXPECT_EQ(widgets.LeafWidgetRect(c.body), c.leaf)
        << widgets.LeafWidgetRect(c.body).DebugString();
    EXPECT_EQ(widgets.LeafShapeWidgetRect(c.body), c.leafShape)
        << widgets.LeafShapeWidgetRect(c.body).DebugString();
    EXPECT_EQ(widgets.LeafDirectionWidgetRect(c.body), c.direction)
        << widgets.LeafDirectionWidgetRect(c.body).DebugString();
}

// Leaf, lotus and banner have all three widgets, the arrow lacks the leaf widget, the two tags and
// the bubble keep just the direction widget, and the oval has none. "Leaf" with a capital pins
// that case matters in shape names. The banner's body lies at negative coordinates: its middle,
// (-101 - 40) / 2 = -70.5, becomes -71.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeafWidgetRects,
    ::testing::Values(
        RectCase{"LeafLevel", "leaf", "0", "0", "0", kBody, Sized(215, 130, 6, 6),
                 Sized(110, 160, 12, 12), Sized(110, 80, 16, 12)},
        RectCase{"LeafBentToTheTop", "leaf", "-1", "0", "0", kBody, Sized(215, 100, 6, 6),
                 Sized(110, 160, 12, 12), Sized(110, 80, 16, 12)},
        RectCase{"LeafBentToTheBottom", "leaf", "1", "0", "0", kBody, Sized(215, 160, 6, 6),
                 Sized(110, 160, 12, 12), Sized(110, 80, 16, 12)},
        // 130.5 and -70.5: halves are rounded away from zero, and only the leaf widget's y.
        RectCase{"HalfRoundsUp", "lotus", "0", "0.25", "0.5", SRect(100, 100, 200, 161),
                 Sized(215, 131, 6, 6), Sized(115, 171, 12, 12), Sized(110, 80, 16, 12)},
        RectCase{"NegativeHalfRoundsDown", "banner", "0", "0", "0", SRect(0, -101, 50, -40),
                 Sized(65, -71, 6, 6), Sized(10, -40, 12, 12), Sized(10, -121, 16, 12)},
        RectCase{"ArrowHasNoLeafWidget", "arrow", "0", "1", "0.5", kBody, kNone,
                 Sized(130, 170, 12, 12), Sized(110, 80, 16, 12)},
        RectCase{"TagOnlyDirection", "tag", "0", "1", "1", kBody, kNone, kNone,
                 Sized(110, 80, 16, 12)},
        RectCase{"BubbleOnlyDirection", "bubble", "0", "0", "0", kBody, kNone, kNone,
                 Sized(110, 80, 16, 12)},
        RectCase{"VerticalTagOnlyDirection", "vertical tag", "0", "0", "0", kBody, kNone, kNone,
                 Sized(110, 80, 16, 12)},
        RectCase{"OvalNone", "oval", "0", "0", "0", kBody, kNone, kNone, kNone},
        RectCase{"NamesAreExact", "Leaf", "0", "0", "0", kBody, kNone, kNone, kNone}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(LeafWidgetRectsTest, TheDirectionWidgetEndsEightPointsAboveTheBody) {
    WidgetRecord record;
    record.values = {{"Shape", "tag"}};
    SRect const w = PlxLeafWidgets(&record, kBody, nullptr).LeafDirectionWidgetRect(kBody);
    // The widget starts 20 above the body and is 12 high, which leaves 100 - (80 + 12) = 8.
    EXPECT_EQ(kBody.Top() - w.Bottom(), 8.0);
    EXPECT_EQ(w.Left() - kBody.Left(), 10.0);
}

TEST(LeafWidgetRectsTest, TheSummaryTableSitsLeftOfTheBodyOnlyWhereOneCanBeShown) {
    WidgetRecord record;
    record.summary = true;
    // The widget starts 36 left of the body and is 16 wide, so it ends at 80 and leaves 20 free.
    // Its top is level with the body's.
    EXPECT_EQ(PlxLeafWidgets(&record, kBody, nullptr).SummaryTableWidgetRect(kBody),
              Sized(64, 100, 16, 16));
    record.summary = false;
    // For the summary table, absence is -1 on all four edges. A missing record gives the same
    // answer as a record that cannot have a table.
    SRect const none(-1, -1, -1, -1);
    EXPECT_EQ(PlxLeafWidgets(&record, kBody, nullptr).SummaryTableWidgetRect(kBody), none);
    EXPECT_EQ(PlxLeafWidgets(nullptr, kBody, nullptr).SummaryTableWidgetRect(kBody), none);
}

// --- Painting ---

class LeafWidgetDrawing : public ::testing::Test {
protected:
    void SetUp() override { test::WidgetApplication(); }
    // The draw method comes in as a member pointer, so one helper serves all four widgets. The
    // recording context is new for each call, so the list returned holds the calls of that one
    // widget.
    Calls Draw(void (PlxLeafWidgets::*draw)(SRect const&) const) {
        RecordingDC dc;
        PlxLeafWidgets widgets(&record, kBody, &dc);
        (widgets.*draw)(kBody);
        return dc.Calls();
    }
    // Gives the place of the first call with exactly this text, or -1. Comparing two places tells
    // which was painted first.
    static std::ptrdiff_t At(Calls const& calls, std::string const& call) {
        auto it = std::find(calls.begin(), calls.end(), call);
        return it == calls.end() ? -1 : it - calls.begin();
    }
    static bool Has(Calls const& calls, std::string const& call) { return At(calls, call) >= 0; }
    // The calls of one line drawn from a to b.
    static bool HasLine(Calls const& calls, std::string const& from, std::string const& to) {
        // The first MoveTo to this point counts, and the LineTo has to follow it directly. The
        // bound keeps the look at the next entry inside the list when the MoveTo is the last call.
        std::ptrdiff_t at = At(calls, "MoveTo " + from);
        return at >= 0 && at + 1 < std::ptrdiff_t(calls.size()) && calls[at + 1] == "LineTo " + to;
    }
    // rfind with position 0 can match just at the start of the text, so this counts calls by name
    // whatever their arguments are.
    static std::ptrdiff_t Count(Calls const& calls, std::string const& prefix) {
        return std::count_if(calls.begin(), calls.end(),
                             [&](std::string const& c) { return c.rfind(prefix, 0) == 0; });
    }

    WidgetRecord record;
};

TEST_F(LeafWidgetDrawing, ShapesWithoutAWidgetDrawNothing) {
    record.values = {{"Shape", "oval"}};
    EXPECT_TRUE(Draw(&PlxLeafWidgets::DrawLeafWidget).empty());
    EXPECT_TRUE(Draw(&PlxLeafWidgets::DrawLeafShapeWidget).empty());
    EXPECT_TRUE(Draw(&PlxLeafWidgets::DrawLeafDirectionWidget).empty());
    // This widget does not go by the shape; it is missing because record.summary is still false.
    EXPECT_TRUE(Draw(&PlxLeafWidgets::DrawSummaryTableWidget).empty());
}

TEST_F(LeafWidgetDrawing, SideBySideTrianglesWithAVerticalSeparator) {
    record.values = {{"Shape", "arrow"}};
    Calls const calls = Draw(&PlxLeafWidgets::DrawLeafDirectionWidget);
    // Widget (110, 80) 16 x 12: halves 6 wide at 110 and 120; the separator 2 left of the second.
    EXPECT_TRUE(HasLine(calls, "118 80", "118 92"));
    EXPECT_TRUE(Has(calls, "MoveTo 116 92"));  // the left-pointing triangle of the first half
    EXPECT_TRUE(Has(calls, "MoveTo 120 92"));  // the right-pointing one of the second
    // The halves are filled over their full 6 by 12; the gap from 116 to 120 stays free for the
    // separator.
    EXPECT_TRUE(Has(calls, "FillRect 110 80 6 12"));
    EXPECT_TRUE(Has(calls, "FillRect 120 80 6 12"));
    // An unbalanced save would leave the clip of one half in force for whatever is painted next.
    EXPECT_EQ(Count(calls, "SaveGState"), Count(calls, "RestoreGState"));
}

TEST_F(LeafWidgetDrawing, AVerticalTagStacksItsTrianglesWithAHorizontalSeparator) {
    record.values = {{"Shape", "vertical tag"}};
    Calls const calls = Draw(&PlxLeafWidgets::DrawLeafDirectionWidget);
    // Halves 4 high, inset 1 at the sides: (111, 80)-(125, 84) and (111, 88)-(125, 92).
    EXPECT_TRUE(HasLine(calls, "110 86", "126 86"));
    EXPECT_TRUE(Has(calls, "FillRect 111 80 14 4"));
    EXPECT_TRUE(Has(calls, "FillRect 111 88 14 4"));
    // The vertical separator of the side-by-side form would begin here.
    EXPECT_FALSE(Has(calls, "MoveTo 118 80"));
}

struct LitCase {
    char const* name;
    char const* shape;
    char const* direction;
    // The call that begins the triangle whose half is lit, and the other one's.
    char const* lit;
    char const* dark;
};

// LeafWidgetDrawing already is a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class DirectionLit : public LeafWidgetDrawing, public ::testing::WithParamInterface<LitCase> {};

TEST_P(DirectionLit, TheControlGradientLightsTheHalfOfTheDirection) {
    LitCase const& c = GetParam();
    record.values = {{"Shape", c.shape}, {"Direction", c.direction}};
    Calls const calls = Draw(&PlxLeafWidgets::DrawLeafDirectionWidget);
    // One gradient also means that the find_if below has an entry to find, as its result is
    // dereferenced without a look at end().
    ASSERT_EQ(Count(calls, "DrawLinearGradient"), 1);
    std::ptrdiff_t const gradient =
        At(calls, *std::find_if(calls.begin(), calls.end(),
                                [](auto& s) { return s.rfind("DrawLinearGradient", 0) == 0; }));
    std::ptrdiff_t const lit = At(calls, std::string("MoveTo ") + c.lit);
    std::ptrdiff_t const dark = At(calls, std::string("MoveTo ") + c.dark);
    ASSERT_GE(lit, 0);
    ASSERT_GE(dark, 0);
    // The gradient follows its own half's clip and comes before the other half's.
    EXPECT_GT(gradient, lit);
    // If the dark half was painted first, a gradient behind the lit triangle is already behind
    // both, and nothing is left to compare.
    if (dark > lit) {
        EXPECT_LT(gradient, dark);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionLit,
    ::testing::Values(LitCase{"LeftWhenNotSet", "leaf", "false", "116 92", "120 92"},
                      LitCase{"RightWhenSet", "leaf", "true", "120 92", "116 92"},
                      // Upper points up (from its bottom left), lower down (from its top left).
                      LitCase{"UpperWhenSet", "vertical tag", "true", "111 84", "111 88"},
                      LitCase{"LowerWhenNotSet", "vertical tag", "false", "111 88", "111 84"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(LeafWidgetDrawing, TheSummaryTableShowsThreeRulesAndAColumn) {
    record.summary = true;
    Calls const calls = Draw(&PlxLeafWidgets::DrawSummaryTableWidget);
    // The table is 16 square at (64, 100): the rules cut its height into four, at 104, 108 and
    // 112, and the column stands at half the width, 64 + 8 = 72.
    EXPECT_TRUE(HasLine(calls, "64 104", "80 104"));
    EXPECT_TRUE(HasLine(calls, "64 108", "80 108"));
    EXPECT_TRUE(HasLine(calls, "64 112", "80 112"));
    EXPECT_TRUE(HasLine(calls, "72 100", "72 116"));
    EXPECT_TRUE(Has(calls, "StrokeRect 64 100 16 16"));
}

// Which widget is drawn in the tracking colour while a part is dragged: only its own.
struct TrackingCase {
    char const* name;
    ItemPartCode tracked;
};

class TrackingColour : public LeafWidgetDrawing,
                       public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingColour, OnlyTheDraggedWidgetTakesIt) {
    record.values = {{"Shape", "leaf"}};
    // With this and the leaf shape all four widgets paint. A widget without calls would pass as
    // not red without having been tested.
    record.summary = true;
    record.SetTracking(int(GetParam().tracked));
    struct Widget {
        ItemPartCode part;
        void (PlxLeafWidgets::*draw)(SRect const&) const;
    };
    Widget const widgets[] = {
        {ItemPartCode::kLeafWidget, &PlxLeafWidgets::DrawLeafWidget},
        {ItemPartCode::kLeafShapeWidget, &PlxLeafWidgets::DrawLeafShapeWidget},
        {ItemPartCode::kLeafDirectionWidget, &PlxLeafWidgets::DrawLeafDirectionWidget},
        {ItemPartCode::kSummaryTableWidget, &PlxLeafWidgets::DrawSummaryTableWidget}};
    for (Widget const& widget : widgets) {
        Calls const calls = Draw(widget.draw);
        // A widget may show the tracking colour in its lines or in its areas, so either call
        // counts.
        bool const red =
            Has(calls, "SetStrokeColor #ff0000 1") || Has(calls, "SetFillColor #ff0000 1");
        EXPECT_EQ(red, widget.part == GetParam().tracked) << int(widget.part);
    }
}

// With None no widget matches the tracked part, so all four have to keep their usual colours.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackingColour,
    ::testing::Values(TrackingCase{"None", ItemPartCode::kNothing},
                      TrackingCase{"Leaf", ItemPartCode::kLeafWidget},
                      TrackingCase{"LeafShape", ItemPartCode::kLeafShapeWidget},
                      TrackingCase{"Direction", ItemPartCode::kLeafDirectionWidget},
                      TrackingCase{"SummaryTable", ItemPartCode::kSummaryTableWidget}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
