/*
 * Draws map parts, icons and swatches into a RecordingDC, which keeps each drawing call as a line
 * of text, and reads those lines back. A test finds a call by its text and checks the ones that
 * follow, or counts calls by prefix or fragment. The fixture tests first make a note or agent and
 * set its attributes, since the icon and swatch painters take their look from them. Several tests
 * end by checking that the recorded calls balance.
 */
#include "mapdraw/MapItemPainters.h"

#include <gtest/gtest.h>

#include <string>

#include "action/Agent.h"
#include "drawing/paint/Fill.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/PlxIconScribe.h"
#include "mapdraw/PlxLinkWidgetScribe.h"
#include "model/NodeText.h"

namespace plx {
namespace {

using drawkit::Calls;
using drawkit::CountOf;
using drawkit::DrawFixture;
using drawkit::IndexOf;

TEST(LinkWidgetTest, TheWidgetIsADownwardArrowWithAStemSixHigh) {
    RecordingDC dc;
    PlxLinkWidgetScribe().Draw(&dc, SRect(0, 0, 20, 20));
    Calls const& calls = dc.Calls();
    // O = (2, 2, 18, 18), k = 3, I's top at 8: the stem from x 5 to 15.
    int const start = IndexOf(calls, "MoveTo 5 2");
    // Stops here when the outline is not found, because the lines after it index from start.
    ASSERT_GE(start, 0);
    EXPECT_EQ(calls[std::size_t(start + 1)], "LineTo 5 8");
    EXPECT_EQ(calls[std::size_t(start + 2)], "LineTo 2 8");
    EXPECT_EQ(calls[std::size_t(start + 3)], "LineTo 10 18");
    EXPECT_EQ(calls[std::size_t(start + 4)], "LineTo 18 8");
    EXPECT_EQ(calls[std::size_t(start + 5)], "LineTo 15 8");
    EXPECT_EQ(calls[std::size_t(start + 6)], "LineTo 15 2");
    EXPECT_GE(IndexOf(calls, "StrokePath"), 0);
    drawkit::ExpectBalanced(calls);
    // An empty rectangle must leave no call at all, not even a balanced pair.
    RecordingDC empty;
    PlxLinkWidgetScribe().Draw(&empty, SRect());
    EXPECT_TRUE(empty.Calls().empty());
}

// With k at 4 instead of 3 the stem's sides come in to x 6 and 14, and its foot drops from 6 to 8
// below the top.
TEST(LinkWidgetTest, ATallerWidgetHasAThickerStem) {
    RecordingDC dc;
    PlxLinkWidgetScribe().Draw(&dc, SRect(0, 0, 20, 24));
    Calls const& calls = dc.Calls();
    // O = (2, 2, 18, 22), k = 4, I's top at 10: the stem 8 wide and 8 high, from x 6 to 14.
    int const start = IndexOf(calls, "MoveTo 6 2");
    ASSERT_GE(start, 0);
    Calls const outline(calls.begin() + start + 1, calls.begin() + start + 7);
    EXPECT_EQ(outline, (Calls{"LineTo 6 10", "LineTo 2 10", "LineTo 10 22", "LineTo 18 10",
                              "LineTo 14 10", "LineTo 14 2"}));
    drawkit::ExpectBalanced(calls);
}

struct IconTextCase {
    std::size_t bytes;
    int lines;
};

class IconLinesTest : public DrawFixture, public ::testing::WithParamInterface<IconTextCase> {};

// The steps fall at 8, 64 and 512 bytes: 7 gives no line, 10 one, 64 two and 600 three.
TEST_P(IconLinesTest, OneLinePerPowerOfEight) {
    Node* note = Note("note");
    NodeText(note).SetText(std::string(GetParam().bytes, 'x'));
    RecordingDC dc;
    PlxIconScribe().Draw(&dc, note, SRect(0, 0, 32, 32));
    // Two lines across the top of the page, then the text lines (each ends 0.51 right).
    int lines = 0;
    for (auto const& c : dc.Calls()) lines += c.find(".51 ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, GetParam().lines) << GetParam().bytes;
    drawkit::ExpectBalanced(dc.Calls());
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconLinesTest,
                         ::testing::Values(IconTextCase{0, 0}, IconTextCase{7, 0},
                                           IconTextCase{10, 1}, IconTextCase{64, 2},
                                           IconTextCase{600, 3}));

// Both drawings share their other rectangles, so only the difference counts: the bar is one
// StrokeRect more at -1 and one FillRect more at 0.
TEST_F(DrawFixture, AnAgentsIconBarIsOutlinedForANegativePriority) {
    Node* agent = Agent::Create("agent", root, nullptr, 0, 0, false);
    Set(agent, "AgentPriority", "-1");
    RecordingDC outlined;
    PlxIconScribe().Draw(&outlined, agent, SRect(0, 0, 32, 32));
    Set(agent, "AgentPriority", "0");
    RecordingDC filled;
    PlxIconScribe().Draw(&filled, agent, SRect(0, 0, 32, 32));
    auto count = [](Calls const& calls, char const* prefix) {
        return std::count_if(calls.begin(), calls.end(),
                             [prefix](std::string const& c) { return c.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count(outlined.Calls(), "StrokeRect"), count(filled.Calls(), "StrokeRect") + 1);
    EXPECT_EQ(count(filled.Calls(), "FillRect"), count(outlined.Calls(), "FillRect") + 1);
}

TEST_F(DrawFixture, TheSwatchIsTheNotesPlainBodyWithoutCharts) {
    Node* note = Note("note");
    Set(note, "Color", "#ff0000");
    // A chart pattern is set on purpose: the swatch must still be one plain fill of the whole
    // rectangle.
    Set(note, "Pattern", "bargraph");
    Set(note, "BorderBevel", "none");
    Fills fills;
    RecordingDC dc;
    MapItemPainters().DrawSwatch(dc, *Record(note), SRect(0, 0, 20, 10), fills);
    EXPECT_EQ(CountOf(dc.Calls(), "FillRect 0 0 20 10"), 1);
    drawkit::ExpectBalanced(dc.Calls());
}

}  // namespace
}  // namespace plx
