/*
 * Checks the small painters of the map: container interiors and title bars, adornment grids, the
 * dog-ear, ageing paper and line fills. Most tests set attributes on a node, make its record, run
 * one painter into a recording context and look for the expected calls by their text. Where only
 * an answer is wanted, the painter gets a null context and is asked directly. The host's scale and
 * the clock are shared state: the scale is set before drawing, and the clock is frozen and then
 * released. The last tests feed huge, infinite and non-numeric sizes, where the point is that
 * drawing stays bounded and returns.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <memory>
#include <string>

#include "drawing/paint/DC.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "foundation/STime.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/PlxContainerFill.h"
#include "mapdraw/PlxDogEar.h"
#include "mapdraw/PlxGridScribe.h"
#include "mapdraw/PlxIconScribe.h"
#include "model/Adornment.h"
#include "model/NodeText.h"

namespace plx {
namespace {

using drawkit::Calls;
using drawkit::CountOf;
using drawkit::DrawFixture;
using drawkit::IndexOf;

// Each line of a grid starts with its own MoveTo, so counting those counts the lines.
int Lines(Calls const& calls) {
    return int(std::count_if(calls.begin(), calls.end(),
                             [](std::string const& c) { return c.rfind("MoveTo", 0) == 0; }));
}

// ---- Container fill ------------------------------------------------------------------------

struct InteriorCase {
    char const* pattern;
    // False means that a gradient is expected in place of the plain fill.
    bool plain;  // a plain fill in MapBackgroundColor
};

class ContainerInteriorTest : public DrawFixture,
                              public ::testing::WithParamInterface<InteriorCase> {};

TEST_P(ContainerInteriorTest, TheInteriorShowsTheContainersOwnMap) {
    Node* box = Note("box");
    Set(box, "MapBackgroundColor", "#00ff00");
    // A second colour gives the gradient something to run to; the plain patterns must ignore it.
    Set(box, "MapBackgroundColor2", "#0000ff");
    Set(box, "MapBackgroundPattern", GetParam().pattern);
    RecordingDC dc;
    PlxContainerFill(Record(box), SRect(0, 0, 100, 50), &dc).Fill();
    Calls const& calls = dc.Calls();
    // Plain means the whole rectangle filled and no gradient of either kind, so a gradient laid
    // over a plain fill does not pass for plain.
    bool const plain = IndexOf(calls, "FillRect 0 0 100 50") >= 0 &&
                       IndexOf(calls, "DrawLinearGradient") < 0 &&
                       IndexOf(calls, "DrawRadialGradient") < 0;
    EXPECT_EQ(plain, GetParam().plain) << GetParam().pattern;
    if (GetParam().plain) {
        EXPECT_GE(IndexOf(calls, "SetFillColor #00ff00"), 0);
    }
}

// Inside a container an unknown pattern and a chart both fall back to the plain colour. The title
// bar, tested next, treats the unknown one differently.
INSTANTIATE_TEST_SUITE_P(Patterns, ContainerInteriorTest,
                         ::testing::Values(InteriorCase{"", true}, InteriorCase{"solid", true},
                                           InteriorCase{"plain", true},
                                           InteriorCase{"gradient", false},
                                           InteriorCase{"unknown", true},
                                           InteriorCase{"plot", true}));

TEST_F(DrawFixture, AnUnknownPatternLeavesTheTitleBarUnpaintedAndAChartAPlainOne) {
    Node* box = Note("box");
    Set(box, "Color", "#ff0000");
    SContainerShape const outline(SRect(0, 0, 100, 50), 5);
    for (auto [pattern, painted] :
         {std::pair{"unknown", false}, std::pair{"plot", true}, std::pair{"bar", true}}) {
        Set(box, "Pattern", pattern);
        // A new recording for each pattern, or a fill from an earlier round would be found again.
        RecordingDC dc;
        PlxContainerFill(Record(box), SRect(0, 0, 100, 50), &dc)
            .FillTitleBar(SRect(0, 0, 100, 16), outline);
        // For an unknown pattern the fill has to be absent, for a chart or bar pattern present,
        // even though the colour is the same.
        EXPECT_EQ(IndexOf(dc.Calls(), "FillRect 0 0 100 16") >= 0, painted) << pattern;
        drawkit::ExpectBalanced(dc.Calls());
    }
}

TEST_F(DrawFixture, TheTitleBarIsDimmedOutsideTheNeighbourhoodAndByItsContainer) {
    Node* box = Note("box");
    Node* note = Note("note", box);
    Set(box, "Opacity", "50");
    Set(note, "Opacity", "80");
    LayoutInfo* info = Record(note);
    info->SetNeighborhood(false);
    // No context is needed, since only the opacity is asked for and nothing is drawn.
    PlxContainerFill fill(info, SRect(0, 0, 10, 10), nullptr);
    fill.SetNeighborhoodOpacity(0.5);
    // The note's 0.8 times the neighbourhood's 0.5. The container's own 50 does not count yet,
    // because the record is not marked as inside.
    EXPECT_DOUBLE_EQ(fill.Opacity(), 0.4);
    info->SetInside(true);
    // Now the container's 0.5 joins in: 0.8 x 0.5 x 0.5 = 0.2. The same fill object gives the new
    // answer, so the opacity is worked out from the record at each call.
    EXPECT_DOUBLE_EQ(fill.Opacity(), 0.2);
    Node* board = Adornment::Create(root, nullptr, 0, 0, false);
    Set(board, "Opacity", "80");
    LayoutInfo* boardInfo = Record(board);
    boardInfo->SetNeighborhood(false);
    PlxContainerFill boardFill(boardInfo, SRect(0, 0, 10, 10), nullptr);
    boardFill.SetNeighborhoodOpacity(0.5);
    // An adornment is not dimmed for lying outside the neighbourhood: its own 0.8 stays as it is.
    EXPECT_DOUBLE_EQ(boardFill.Opacity(), 0.8);
}

// ---- Grid ----------------------------------------------------------------------------------

struct GridCase {
    char const* name;
    char const* rows;
    char const* columns;
    // Lines between cells only: rows - 1 plus columns - 1, without the outer frame.
    int lines;
};

// Lets the test framework print a case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, GridCase const& c) { return out << c.name; }

class GridTest : public DrawFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, AGridDrawsItsLinesAtMostOnePerPoint) {
    Node* board = Adornment::Create(root, nullptr, 0, 0, false);
    Set(board, "GridRows", GetParam().rows);
    Set(board, "GridColumns", GetParam().columns);
    RecordingDC dc;
    PlxGridScribe(Record(board), SRect(0, 0, 100, 50), &dc).Draw();
    EXPECT_EQ(Lines(dc.Calls()), GetParam().lines);
    drawkit::ExpectBalanced(dc.Calls());
}

// Two by three gives 1 + 2 = 3, and zero rows add nothing to the 3 lines of four columns. The area
// is 100 by 50 points, so the huge grid is held to 100 + 50 lines, while 100 columns and 50 rows
// still fit with 99 + 49.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridTest,
    ::testing::Values(GridCase{"one cell", "1", "1", 0}, GridCase{"two by three", "2", "3", 3},
                      GridCase{"columns only", "0", "4", 3},
                      // Departure: a million columns in 100 points.
                      GridCase{"huge", "2000000", "1000000", 100 + 50},
                      GridCase{"exactly one per point", "50", "100", 99 + 49}));

TEST_F(DrawFixture, GridLabelsRunRowByRow) {
    Node* board = Adornment::Create(root, nullptr, 0, 0, false);
    Set(board, "GridRows", "2");
    Set(board, "GridColumns", "3");
    // The empty entry between the two semicolons keeps its place, so "d" has index 3: with three
    // columns that is row 1, column 0.
    Set(board, "GridLabels", "a;b;;d");
    Set(board, "GridLabelSize", "12");
    PlxGridScribe grid(Record(board), SRect(0, 0, 300, 200), nullptr);
    EXPECT_EQ(grid.GridLabel(0), "a");
    EXPECT_EQ(grid.GridLabel(2), "");
    EXPECT_EQ(grid.GridLabel(3), "d");
    // An index past the last label gives an empty text, so a grid may have more cells than labels.
    EXPECT_EQ(grid.GridLabel(9), "");
    RecordingDC dc;
    PlxGridScribe(Record(board), SRect(0, 0, 300, 200), &dc).Draw();
    int const a = IndexOf(dc.Calls(), "ShowText");
    ASSERT_GE(a, 0);
    EXPECT_NE(dc.Calls()[std::size_t(a)].find("\"a\""), std::string::npos);
    // The fourth label sits in the second row's first cell.
    int count = 0;
    for (auto const& c : dc.Calls()) count += c.rfind("ShowText", 0) == 0 ? 1 : 0;
    // Four entries but three texts: the empty label is not drawn.
    EXPECT_EQ(count, 3);
}

TEST_F(DrawFixture, SmallGridLabelsAreHiddenButTheLinesStay) {
    Node* board = Adornment::Create(root, nullptr, 0, 0, false);
    Set(board, "GridRows", "2");
    Set(board, "GridColumns", "2");
    Set(board, "GridLabels", "a;b;c;d");
    Set(board, "GridLabelSize", "6");
    host->scale = 16;  // 6 x 16 / 32 = 3 points
    RecordingDC dc;
    PlxGridScribe(Record(board), SRect(0, 0, 100, 100), &dc).Draw();
    EXPECT_EQ(IndexOf(dc.Calls(), "ShowText"), -1);
    // One line between two rows and one between two columns, the same as with readable labels.
    EXPECT_EQ(Lines(dc.Calls()), 2);
}

// ---- Dog-ear -------------------------------------------------------------------------------

struct EarCase {
    double scale;
    double side;  // 0: none
};

class DogEarTest : public DrawFixture, public ::testing::WithParamInterface<EarCase> {};

TEST_P(DogEarTest, TheCornerGrowsWithTheScaleUpToTwentyFour) {
    Node* note = Note("note");
    // The ear marks a note that has text, so without this no scale would show one.
    NodeText(note).SetText("text");
    host->scale = GetParam().scale;
    RecordingDC dc;
    PlxDogEar ear;
    ear.SetDc(&dc);
    ear.SetBounds(SRect(0, 0, 200, 100));
    ear.Draw(Record(note));
    double const side = GetParam().side;
    if (side == 0) {
        // Below the smallest size not even a state change may reach the context.
        EXPECT_TRUE(dc.Calls().empty());
        return;
    }
    // The fold runs from the corner square's top right to its bottom left.
    std::string const fold = "MoveTo 198 " + std::to_string(int(98 - side));
    EXPECT_GE(IndexOf(dc.Calls(), fold), 0) << GetParam().scale;
}

// The side is a quarter of the scale: 12 gives 3 and 96 gives 24, where it stops, so 200 gives 24
// and not 50. At scale 8 it would be 2, and no ear is drawn.
INSTANTIATE_TEST_SUITE_P(Scales, DogEarTest,
                         ::testing::Values(EarCase{8, 0}, EarCase{12, 3}, EarCase{32, 8},
                                           EarCase{96, 24}, EarCase{200, 24}));

TEST_F(DrawFixture, NoDogEarWithoutTextOrWhenTransparent) {
    Node* note = Note("note");
    RecordingDC dc;
    PlxDogEar ear;
    ear.SetDc(&dc);
    ear.SetBounds(SRect(0, 0, 200, 100));
    EXPECT_FALSE(ear.HasDogEar(Record(note)));
    NodeText(note).SetText("text");
    EXPECT_TRUE(ear.HasDogEar(Record(note)));
    Set(note, "Color", "transparent");
    ear.Draw(Record(note));
    EXPECT_TRUE(dc.Calls().empty());
    // A visible colour again, so that the oval shape is the only thing left to rule the ear out.
    Set(note, "Color", "#ff0000");
    Set(note, "Shape", "oval");
    EXPECT_FALSE(ear.HasDogEar(Record(note)));
}

// ---- Paper colour --------------------------------------------------------------------------

TEST_F(DrawFixture, PaperYellowsWithAge) {
    Node* note = Note("note");
    STime const now = STime::Now();
    // Freezes the clock at the moment used for Modified, so the age is exactly zero however long
    // the test takes.
    STime::SetNowForTesting(now);
    NodeFacade(note).SetTime("Modified", now);
    EXPECT_EQ(PlxIconScribe::Yellowed(note), PColor(57344, 57344, 65535));
    // A hundred days: blue 65535 - 2 x 8192.
    STime::SetNowForTesting(now.AddSeconds(100.5 * 86400));
    EXPECT_EQ(PlxIconScribe::Yellowed(note), PColor(65535, 65535, 49151));
    // Modified tomorrow counts as today.
    STime::SetNowForTesting(now.AddSeconds(-86400));
    EXPECT_EQ(PlxIconScribe::Yellowed(note), PColor(57344, 57344, 65535));
    // The frozen time belongs to the class, not to this test, and would otherwise carry over into
    // the tests that run after it.
    STime::SetNowForTesting(std::nullopt);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Departure: "lines" over a huge rectangle draws only what the device shows, in the same
// stripes as it would have.
TEST(LineFillTest, OnlyTheVisibleLinesOfAHugeRectangleAreDrawn) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner scope ends the DC, and with it the painting, before the pixels are read.
        std::unique_ptr<DC> dc = DC::For(&image);
        // Brings the middle of the rectangle into view: row 0 of the image shows y = 1e9 - 8, far
        // from both edges.
        dc->Translate(SPoint(0, -1e9 + 8));
        paint::LineFill(dc.get(), SRect(0, 0, 16, 2e9), PColor("#ff0000"), PColor("#0000ff"));
    }
    // Every row is painted, in stripes that alternate.
    for (int y = 0; y < 16; ++y) EXPECT_NE(QColor(image.pixel(4, y)), QColor(Qt::white)) << y;
    EXPECT_NE(image.pixel(4, 8), image.pixel(4, 9));
    // With the check before it, this fixes the stripes at one row each: rows 8 and 9 differ, and
    // row 10 repeats row 8.
    EXPECT_EQ(image.pixel(4, 8), image.pixel(4, 10));
    RecordingDC recording;
    paint::LineFill(&recording, SRect(0, 0, 16, 2e9), PColor("#ff0000"), PColor("#0000ff"));
    // The rectangle is 2e9 high, so one call per row would be far beyond this limit of 196608
    // calls.
    EXPECT_LE(recording.Calls().size(), std::size_t(16384 * 12));
    // Edges that are not finite draw nothing rather than loop or overflow.
    for (SRect const& r :
         {SRect(0, -INFINITY, 16, 16), SRect(0, NAN, 16, 16), SRect(0, 0, 16, INFINITY)}) {
        RecordingDC none;
        paint::LineFill(&none, r, PColor("#ff0000"), PColor("#0000ff"));
        // Getting this far already shows that the call returned, which a loop stepping towards an
        // infinite edge would not do.
        EXPECT_LE(none.Calls().size(), std::size_t(16384 * 12));
    }
}

// Departure: a corner of points that are not numbers is no corner, not a crash.
TEST_F(DrawFixture, AContainerWithoutANumericBodyDrawsWithoutCrashing) {
    Node* box = Note("box");
    // The child makes the box a container, so drawing goes through the container's body with its
    // rounded corners.
    Make("child", box);
    // Left and top are numbers, right and bottom are not, so the width and height worked out from
    // them are not numbers either.
    LayoutInfo* info = Record(box, SRect(0, 0, NAN, NAN));
    (void)Drawn(info);
}

}  // namespace
}  // namespace plx
