/*
 * Checks pie and ring plots by the drawing calls they make: a styled note is drawn into a
 * recording context and the calls come back as text lines, which the tests filter by prefix and
 * compare exactly. Angles are in radians with y pointing down, so -1.5708 is the top. The last
 * part renders the sample view to an image instead and counts changed pixels.
 */
#include "mapdraw/PiePlot.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "mapdraw/PlotKit.h"
#include "mapdraw/RingPlot.h"
#include "mapdraw/SamplePlot.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using plotkit::Calls;
using plotkit::CountStarting;
using plotkit::Painted;
using plotkit::PlotFixture;
using plotkit::StartsWith;

// Keeps the order of the calls. The prefix is matched at the start only, so "stroke" does not pick
// up "arc stroke" lines, while "arc" takes both fills and strokes.
Calls Only(Calls const& lines, std::string const& prefix) {
    Calls kept;
    for (std::string const& line : lines)
        if (StartsWith(line, prefix)) kept.push_back(line);
    return kept;
}

class PieFixture : public PlotFixture {
protected:
    PiePlot const& AsPie(std::unique_ptr<Plot> const& plot) {
        auto const* pie = dynamic_cast<PiePlot const*>(plot.get());
        EXPECT_NE(pie, nullptr);
        return *pie;
    }
};

// ---- Pies ------------------------------------------------------------------------------------

struct SimplePieCase {
    char const* pattern;
    std::vector<double> values;
    char const* sector;
};

class SimplePieTest : public PieFixture, public ::testing::WithParamInterface<SimplePieCase> {};

// The 80 x 60 plot's disc is 52 wide, centred at 40, 30.
TEST_P(SimplePieTest, WithoutSegmentsOneDarkSectorShowsTheNotesOwnRatio) {
    // The disc is the shorter side less 8: 60 - 8 = 52, hence the radius of 26 in the expected
    // lines.
    Calls const painted = Drawn(Styled(GetParam().pattern, GetParam().values), SRect(0, 0, 80, 60));
    EXPECT_EQ(Only(painted, "arc"), Calls{GetParam().sector});
}

// A ratio of one half ends at -3.1416 and a full one at -6.2832. With "$Xpos + 50" and children at
// -50 each child gives 0, so the sum is 0 and the note's own 0 + 50 is shown, half of the default
// 100. "pie(5, 0, 10)" is also half, its range being 0 to 10.
INSTANTIATE_TEST_SUITE_P(
    Sectors, SimplePieTest,
    ::testing::Values(
        SimplePieCase{"pie", {}, "arc fill #222222 1: M 40 30 A 40 30 26 0 -3.1416 clockwise Z"},
        // Values that sum to 0 leave the note's own value: its Xpos, 0.
        SimplePieCase{
            "pie($Xpos)", {0, 0}, "arc fill #222222 1: M 40 30 A 40 30 26 0 0 clockwise Z"},
        SimplePieCase{"pie($Xpos + 50)",
                      {-50, -50},
                      "arc fill #222222 1: M 40 30 A 40 30 26 0 -3.1416 clockwise Z"},
        SimplePieCase{"pie(0)", {}, "arc fill #222222 1: M 40 30 A 40 30 26 0 0 clockwise Z"},
        SimplePieCase{
            "pie(100)", {}, "arc fill #222222 1: M 40 30 A 40 30 26 0 -6.2832 clockwise Z"},
        SimplePieCase{
            "pie(5, 0, 10)", {}, "arc fill #222222 1: M 40 30 A 40 30 26 0 -3.1416 clockwise Z"}));

// Values 1 and 3 make a quarter and three quarters. From the top they run -1.5708 to 0 and 0 to
// 4.7124; with Direction set they start at 0 and run the other way, to -1.5708 and then -6.2832.
// Each segment is filled and then outlined before the next, so the order of the lines matters.
TEST_F(PieFixture, SegmentsRunClockwiseFromTheTopOrCounterClockwiseFromTheRight) {
    Node* note = Styled("pie($Xpos)", {1, 3});
    Calls const fromTop = Only(Drawn(note, SRect(0, 0, 80, 60)), "arc");
    EXPECT_EQ(fromTop,
              (Calls{"arc fill #000000 1: M 40 30 A 40 30 26 -1.5708 0 counterclockwise Z",
                     "arc stroke #222222 1: M 40 30 A 40 30 26 -1.5708 0 counterclockwise Z",
                     "arc fill #ffffff 1: M 40 30 A 40 30 26 0 4.7124 counterclockwise Z",
                     "arc stroke #222222 1: M 40 30 A 40 30 26 0 4.7124 counterclockwise Z"}));
    Set(note, "Direction", "true");
    Calls const fromRight = Only(Drawn(note, SRect(0, 0, 80, 60)), "arc fill");
    EXPECT_EQ(fromRight,
              (Calls{"arc fill #000000 1: M 40 30 A 40 30 26 0 -1.5708 clockwise Z",
                     "arc fill #ffffff 1: M 40 30 A 40 30 26 -1.5708 -6.2832 clockwise Z"}));
    // The outlines meet without spikes.
    EXPECT_GE(plotkit::CountStarting(Raw(note, SRect(0, 0, 80, 60)), "SetMiterLimit 1"), 1);
}

struct ColourListCase {
    char const* list;
    std::vector<std::string> fills;
};

class PieColourTest : public PieFixture, public ::testing::WithParamInterface<ColourListCase> {};

// Five equal segments are more than the longest list has colours, which makes the wrap-around
// visible. The colour is cut out of "arc fill #rrggbb" by position: 9 characters of prefix, then 7
// of colour.
TEST_P(PieColourTest, SegmentsTakeTheListsColoursInTurn) {
    Node* note = Styled("pie($Xpos)", {1, 1, 1, 1, 1});
    Set(note, "PlotColorList", GetParam().list);
    Calls fills;
    for (std::string const& line : Only(Drawn(note, SRect(0, 0, 80, 60)), "arc fill"))
        fills.push_back(line.substr(9, 7));
    EXPECT_EQ(fills, GetParam().fills);
}

// One colour could not tell segments apart, so a list of one is treated like an empty one and
// gives black and white in turn. With three colours the fourth segment takes the first again.
INSTANTIATE_TEST_SUITE_P(
    Lists, PieColourTest,
    ::testing::Values(ColourListCase{"", {"#000000", "#ffffff", "#000000", "#ffffff", "#000000"}},
                      ColourListCase{"#ff0000",
                                     {"#000000", "#ffffff", "#000000", "#ffffff", "#000000"}},
                      ColourListCase{"#ff0000;#00ff00;#0000ff",
                                     {"#ff0000", "#00ff00", "#0000ff", "#ff0000", "#00ff00"}}));

// The legend needs the width to exceed the height by more than 30. The pie's rectangle is the
// shorter side less 4, so 56 here; without a legend it is centred along the longer side, which
// gives (80 - 56) / 2 = 12 on the left or at the top.
TEST_F(PieFixture, AWidePlotKeepsItsDiscLeftWithALegendAndANarrowerOneCentresItWithLabels) {
    Node* note = Styled("pie($Xpos)", {1, 1});
    RecordingDC dc;
    std::unique_ptr<Plot> wide = Made(note, SRect(0, 0, 120, 60), dc);
    EXPECT_TRUE(AsPie(wide).HasLegend());  // 120 - 60 > 30
    EXPECT_EQ(AsPie(wide).PieRect(), SRect(2, 2, 58, 58));
    // Two rows of 16, centred beside the disc.
    EXPECT_EQ(AsPie(wide).LegendRect(), SRect(66, 15, 112, 47));
    std::unique_ptr<Plot> narrow = Made(note, SRect(0, 0, 80, 60), dc);
    EXPECT_FALSE(AsPie(narrow).HasLegend());  // 80 - 60 is not above 30
    EXPECT_EQ(AsPie(narrow).PieRect(), SRect(12, 2, 68, 58));
    EXPECT_TRUE(AsPie(narrow).LegendRect().IsEmpty());
    std::unique_ptr<Plot> tall = Made(note, SRect(0, 0, 60, 80), dc);
    EXPECT_EQ(AsPie(tall).PieRect(), SRect(2, 12, 58, 68));
}

// Swatches are 10 square and sit 3 in from the legend's corner: 66 + 3 = 69 and 15 + 3 = 18. The
// next row is 16 lower, at 34.
TEST_F(PieFixture, TheLegendListsEachChildBesideItsSwatch) {
    Calls const painted = Drawn(Styled("pie($Xpos)", {1, 1}), SRect(0, 0, 120, 60));
    EXPECT_EQ(Only(painted, "rect #000000"), Calls{"rect #000000 1: 69 18 10 10"});
    EXPECT_EQ(Only(painted, "rect #ffffff"), Calls{"rect #ffffff 1: 69 34 10 10"});
    EXPECT_EQ(Only(painted, "frame"),
              (Calls{"frame #222222 1: 69 18 10 10", "frame #222222 1: 69 34 10 10"}));
    EXPECT_EQ(Only(painted, "text"), (Calls{"text: \"child 0\"", "text: \"child 1\""}));
}

// The disc is drawn whole whatever the legend leaves out; only the text and the swatch frames are
// counted here.
TEST_F(PieFixture, ALegendWithMoreValuesThanRowsStopsAtTheLastWholeRow) {
    // Beside the 40-high disc the legend is 30 high: one row of 16.
    Calls const painted = Drawn(Styled("pie($Xpos)", {1, 1, 1, 1, 1}), SRect(0, 0, 120, 40));
    EXPECT_EQ(Only(painted, "text"), Calls{"text: \"child 0\""});
    EXPECT_EQ(CountStarting(painted, "frame"), 1);
}

struct LabelCase {
    double side;
    std::vector<double> values;
    std::vector<std::string> labels;
};

class PieLabelTest : public PieFixture, public ::testing::WithParamInterface<LabelCase> {};

// Both limits are strict. A side of 73 gives a disc of 65 and labels, while 72 gives exactly 64
// and none. For the angle, 3 of 12 is 90 degrees and labelled, 1 of 14 is about 26 and left bare.
TEST_P(PieLabelTest, LabelsGoOnSegmentsOverThirtyDegreesOfDiscsOver64Wide) {
    double const side = GetParam().side;
    Calls const painted = Drawn(Styled("pie($Xpos)", GetParam().values), SRect(0, 0, side, side));
    EXPECT_EQ(Only(painted, "text"), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Labels, PieLabelTest,
                         ::testing::Values(
                             // The disc is the side less 8.
                             LabelCase{80, {3, 9}, {"text: \"child 0\"", "text: \"child 1\""}},
                             LabelCase{
                                 80, {1, 13}, {"text: \"child 1\""}},  // about 26 and 334 degrees
                             LabelCase{73, {3, 9}, {"text: \"child 0\"", "text: \"child 1\""}},
                             LabelCase{72, {3, 9}, {}}));

TEST_F(PieFixture, ALabelStartsAtItsSegmentsMiddle) {
    // The disc is 72 wide about 40, 40: the first half's middle points right, the second's
    // left, each label 0.375 of 72 out, on the label's middle line.
    Calls texts;
    // 0.375 of 72 is 27, so the labels start at 40 + 27 = 67 and 40 - 27 = 13. The three
    // characters after "ShowText " include the space that ends the number, so 67.5 would not pass
    // for 67.
    for (std::string const& call : Raw(Styled("pie($Xpos)", {1, 1}), SRect(0, 0, 80, 80)))
        if (StartsWith(call, "ShowText ")) texts.push_back(call.substr(9, 3));
    EXPECT_EQ(texts, (Calls{"67 ", "13 "}));
}

// ---- Rings -----------------------------------------------------------------------------------

struct RingCase {
    char const* pattern;
    std::vector<std::string> strokes;
};

class RingTest : public PieFixture, public ::testing::WithParamInterface<RingCase> {};

// The 60 x 60 ring: its square 52 wide at 4, 4, its pen 5.2, its line a circle of 23.4 about
// 30, 30; the ticks reach a tenth of 23.4 either side of it.
TEST_P(RingTest, TheArcCentredOnTheLeftShowsTheRatioAndTicksMarkTheTarget) {
    // The tick ends follow from the radius: 0.9 and 1.1 times 23.4 are 21.06 and 25.74, which
    // added to 30 give 51.06 and 55.74.
    Node* note = Styled(GetParam().pattern, {});
    Calls const painted = Drawn(note, SRect(0, 0, 60, 60));
    EXPECT_EQ(CountStarting(painted, "rect"), 0);  // no background
    Calls const strokes = Only(painted, "stroke");
    EXPECT_EQ(strokes, GetParam().strokes);
    // The faint full ring behind the value is recorded as a unit circle about 0, 0, so its line is
    // the same in each case.
    EXPECT_EQ(Only(painted, "arc stroke #00ff00 0.2"),
              Calls{"arc stroke #00ff00 0.2: A 0 0 1 0 6.2832 clockwise"});
}

// A target of 0 or below draws no ticks. At half the range they stand at the bottom and top, a
// quarter turn either side of the left; at the full range both have come round to the right and
// coincide.
INSTANTIATE_TEST_SUITE_P(Rings, RingTest,
                         ::testing::Values(RingCase{"ring", {}}, RingCase{"ring(100)", {}},
                                           RingCase{"ring(50, 0, 100, 0)", {}},
                                           RingCase{"ring(50, 0, 100, -5)", {}},
                                           RingCase{"ring(50, 0, 100, 50)",
                                                    {"stroke #ffff00 1: M 30 51.06 L 30 55.74",
                                                     "stroke #ffff00 1: M 30 8.94 L 30 4.26"}},
                                           RingCase{"ring(50, 0, 100, 100)",
                                                    {"stroke #ffff00 1: M 51.06 30 L 55.74 30",
                                                     "stroke #ffff00 1: M 51.06 30 L 55.74 30"}}));

// The arc is centred on the left, at 3.1416, and reaches 3.1416 times the ratio to each side: one
// half gives 4.7124 to 1.5708, a quarter 3.927 to 2.3562, and the full ratio 6.2832 to 0, which
// closes the circle. The prefix ends in 1 to leave out the faint ring at 0.2.
TEST_F(PieFixture, TheRingsValueArcClosesAtOneAndIsHalfWithoutArguments) {
    auto arc = [&](char const* pattern) {
        return Only(Drawn(Styled(pattern, {}), SRect(0, 0, 60, 60)), "arc stroke #00ff00 1");
    };
    EXPECT_EQ(arc("ring"),
              Calls{"arc stroke #00ff00 1: M 30 6.6 A 30 30 23.4 4.7124 1.5708 clockwise"});
    EXPECT_EQ(arc("ring(100)"),
              Calls{"arc stroke #00ff00 1: M 53.4 30 A 30 30 23.4 6.2832 0 clockwise"});
    // With the target at the value the ticks sit at both ends of the arc.
    EXPECT_EQ(arc("ring(25, 0, 100, 25)"),
              Calls{"arc stroke #00ff00 1: M 13.4537 13.4537 A 30 30 23.4 3.927 2.3562 clockwise"});
    Calls const ticks =
        Only(Drawn(Styled("ring(25, 0, 100, 25)", {}), SRect(0, 0, 60, 60)), "stroke #ffff00");
    EXPECT_EQ(ticks, (Calls{"stroke #ffff00 1: M 15.1083 44.8917 L 11.7991 48.2009",
                            "stroke #ffff00 1: M 15.1083 15.1083 L 11.7991 11.7991"}));
}

// ---- The sample view -------------------------------------------------------------------------

class SamplePlotTest : public PieFixture {
protected:
    // The views here are widgets, which Qt allows only once an application exists.
    void SetUp() override {
        test::WidgetApplication();
        PieFixture::SetUp();
    }
    // The same size and white ground are used for each view, so two results can be compared pixel
    // by pixel.
    static QImage Rendered(platform::PView& view) {
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        view.render(&image);
        return image;
    }
    // Pixels inside the frame that differ from a view that draws nothing.
    static int PaintedPixels(QImage const& image) {
        // The baseline goes through the same rendering, so whatever background a plain view leaves
        // is not counted. Two pixels are skipped along each edge to keep the frame out of the
        // count.
        platform::PView blank(QRectF(0, 0, 60, 40));
        QImage const bare = Rendered(blank);
        int painted = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (image.pixel(x, y) != bare.pixel(x, y)) ++painted;
        return painted;
    }
};

// Two opposite corners must be dark, which shows the frame reaches the full 60 by 40, while the
// inside must match a bare view exactly.
TEST_F(SamplePlotTest, WithoutANoteOnlyTheFrameIsDrawn) {
    SamplePlot view(QRectF(0, 0, 60, 40));
    view.ShowFor(PlxPlot("pie"), nullptr);
    QImage const image = Rendered(view);
    EXPECT_LT(qGray(image.pixel(0, 0)), 160);
    EXPECT_LT(qGray(image.pixel(59, 39)), 160);
    EXPECT_EQ(PaintedPixels(image), 0);
}

// Deliberately, a note deleted since it was shown is not drawn: the view does not keep it alive,
// so after its deletion only the frame is left to draw.
TEST_F(SamplePlotTest, TheNoteIsDrawnOnlyWhileItIsInItsDocument) {
    Node* note = Styled("pie($Xpos)", {1, 2});
    SamplePlot view(QRectF(0, 0, 60, 40));
    view.ShowFor(PlxPlot("pie($Xpos)"), note);
    EXPECT_EQ(view.GetPlot().Name(), "pie");
    EXPECT_GT(PaintedPixels(Rendered(view)), 100);
    // Nothing is called on the view between the two renders, so it has to look at the note's state
    // each time it paints.
    note->Hide();
    EXPECT_EQ(PaintedPixels(Rendered(view)), 0);
}

}  // namespace
}  // namespace plx
