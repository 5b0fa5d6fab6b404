/*
 * Checks what a timeline paints behind and around its notes: tinted bands with labels, the two
 * undated areas, grid lines and marker lines. Tests build a scribe from a set of values, give it a
 * recording context and compare the logged calls; SetDC comes before the drawing. Band rectangles
 * and labels reach the scribe through a callback that answers with BandAt. The last test paints
 * into a real image instead, because the effect of a blend mode shows only in the pixels.
 */
#include "views/timeline/PlxTimelineScribe.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/RecordingDC.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/HeadlessMapHost.h"

namespace plx {
namespace timeline_scribe_test {

// Bands as the timeline lays them out: each from 10 above the previous band's end to 10 above
// its own, from the bounds' left to 500 past their right; the label 10 in and 2 down.
TimelineScribeBand BandAt(std::vector<double> const& ends, std::vector<std::string> const& labels,
                          int i, SRect const& bounds) {
    // The first band has no band above it and starts at 0. With ends of 120, 230 and 400 the bands
    // run 0 to 110, 110 to 220 and 220 to 390, with no gap between them.
    double const top = i > 0 ? std::trunc(ends[std::size_t(i) - 1] - 10) : 0;
    double const bottom = std::trunc(ends[std::size_t(i)] - 10);
    SRect const rect(bounds.Left(), top, bounds.Right() + 500, bottom);
    SRect const label(rect.Left() + 10, top + 2, rect.Left() + 160, bottom);
    // There may be fewer labels than bands; a band without one gets an empty label, so the vector
    // is not read past its end.
    return {i, rect, label, std::size_t(i) < labels.size() ? labels[std::size_t(i)] : ""};
}

TimelineScribeValues Values(double textSize = 12) {
    TimelineScribeValues v;
    v.xNoDate = 0;
    v.xOutOfRange = 200;
    v.xStart = 400;
    v.width = 1000;
    // The margin counts on both sides of the span: the dated bounds are 10 + 1000 + 10 = 1020
    // wide, from 400 to 1420.
    v.margin = 10;
    v.background = PColor(65535, 65535, 65535);
    v.timeline = PColor(0, 0, 65535);
    v.bandLabel = PColor(0, 0, 0, 0.4);
    v.textSize = textSize;
    // One entry per band, so a test changes the number of bands by replacing this vector.
    v.bandEnds = {120, 230, 400};
    return v;
}

std::unique_ptr<PlxTimelineScribe> MakeScribe(TimelineScribeValues values,
                                              std::vector<std::string> labels = {"one", "two",
                                                                                 "three"}) {
    // Copied before values is moved from. The callback captures its own copies too, so it stays
    // valid after this function returns.
    std::vector<double> const ends = values.bandEnds;
    auto scribe = std::make_unique<PlxTimelineScribe>(
        std::move(values), [ends, labels](int i, SRect const& bounds, SFont const&) {
            return BandAt(ends, labels, i, bounds);
        });
    // The bottom edge, 552, is where the grid and marker lines are expected to end.
    scribe->SetFrame(SRect(0, 0, 1500, 552));
    return scribe;
}

// Takes the text between the first quote and the closing one, which must be the call's last
// character. In a call of 18 characters with the quote at 13, the length is 18 - 13 - 2 = 3.
std::vector<std::string> TextsOf(std::vector<std::string> const& calls) {
    std::vector<std::string> texts;
    for (std::string const& call : calls) {
        auto const quote = call.find('"');
        if (call.rfind("ShowText", 0) == 0 && quote != std::string::npos)
            texts.push_back(call.substr(quote + 1, call.size() - quote - 2));
    }
    return texts;
}

class TimelineScribeTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        // Set up before a test draws, since Qt needs its application object before fonts are used.
        test::GuiApplication();
    }
    RecordingDC dc;
};

struct LabelSizeCase {
    double textSize;
    double labelSize;
};

class TimelineScribeLabelSizeTest : public ::testing::TestWithParam<LabelSizeCase> {};

TEST_P(TimelineScribeLabelSizeTest, BandLabelsGrowWithTheTextSize) {
    auto scribe = MakeScribe(Values(GetParam().textSize));
    // The steps lie just above 16 and just above 8: 16.5 gives 36 but 16 gives 28, and a size of 0
    // still gets the smallest label.
    EXPECT_EQ(scribe->LabelSize(), GetParam().labelSize);
    EXPECT_EQ(scribe->CreateLabelStyle(PColor::Black())->Size(), GetParam().labelSize);
}

// 8 is not above 8.
INSTANTIATE_TEST_SUITE_P(TextSizes, TimelineScribeLabelSizeTest,
                         ::testing::Values(LabelSizeCase{18, 36}, LabelSizeCase{16.5, 36},
                                           LabelSizeCase{16, 28}, LabelSizeCase{12, 28},
                                           LabelSizeCase{8, 20}, LabelSizeCase{0, 20}));

TEST_F(TimelineScribeTest, ThreeBandsAlternateTheirFillsSourceInAndWriteLabelsByCopy) {
    auto scribe = MakeScribe(Values());
    scribe->SetDC(&dc);
    PColor const c(65535, 0, 0);
    scribe->DrawBands(c);
    std::vector<std::string> const& calls = dc.Calls();
    std::string const even = "SetFillColor " + ToQColor(c).name().toStdString() + " 1";
    // Odd bands take the colour mixed half and half with the timeline's blue; even bands take it
    // unmixed.
    std::string const odd =
        "SetFillColor " + ToQColor(c.Mix(PColor(0, 0, 65535), 0.5)).name().toStdString() + " 1";
    std::vector<std::string> fills, modes;
    for (std::string const& call : calls) {
        // Fills in other colours are skipped, so only the order of the band fills is compared.
        if (call.rfind("SetFillColor", 0) == 0 && (call == even || call == odd))
            fills.push_back(call == even ? "even" : "odd");
        if (call.rfind("SetBlendMode", 0) == 0) modes.push_back(call);
    }
    EXPECT_EQ(fills, (std::vector<std::string>{"even", "odd", "even"}));
    std::string const sourceIn =
        "SetBlendMode " + std::to_string(int(platform::BlendMode::SourceIn));
    std::string const copy = "SetBlendMode " + std::to_string(int(platform::BlendMode::Copy));
    // Two modes for each of three bands. This must be an ASSERT, as the lines below index into the
    // vector.
    ASSERT_GE(modes.size(), 6u);
    EXPECT_EQ(modes[0], sourceIn);
    EXPECT_EQ(modes[1], copy);
    EXPECT_EQ(TextsOf(calls), (std::vector<std::string>{"one", "two", "three"}));
    // The band's rectangle, from 10 above the previous end to 10 above its own, 500 past.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FillRect 400 110 1520 110"), calls.end());
    // Every state saved is given back.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SaveGState"),
              std::count(calls.begin(), calls.end(), "RestoreGState"));
}

TEST_F(TimelineScribeTest, AreasWithoutWidthShowNothingAndTheSpanStartsAtZero) {
    TimelineScribeValues v = Values();
    // An area is as wide as the distance to the next start, so with all three starts at 0 both
    // areas vanish.
    v.xOutOfRange = 0;
    v.xStart = 0;
    auto scribe = MakeScribe(v);
    scribe->SetDC(&dc);
    scribe->DrawBackground();
    EXPECT_TRUE(TextsOf(dc.Calls()).empty());
    EXPECT_EQ(scribe->Bounds(), SRect(0, 0, 1020, 552));
    // With both areas: both are named and the span begins at 400.
    dc.Clear();
    auto both = MakeScribe(Values());
    both->SetDC(&dc);
    both->DrawBackground();
    // The label size wraps the second name in its 200 points.
    std::string names;
    // Joining the pieces keeps the check independent of where the second name breaks.
    for (std::string const& text : TextsOf(dc.Calls())) names += text;
    EXPECT_EQ(names, "NO DATEOUT OF RANGE");
    EXPECT_EQ(both->Bounds(), SRect(400, 0, 1420, 552));
}

TEST_F(TimelineScribeTest, GridLinesStandAtTheScalesGridPositions) {
    TimelineScribeValues v = Values();
    // The scribe gets a copy of the values, so the positions added to v below do not reach this
    // one.
    auto none = MakeScribe(v);
    none->SetDC(&dc);
    none->DrawGrid();
    // Before the scale has drawn once there are no grid positions and no lines.
    EXPECT_EQ(std::count(dc.Calls().begin(), dc.Calls().end(), "StrokePath"), 0);
    v.gridPositions = {610, 1310};
    auto scribe = MakeScribe(v);
    scribe->SetDC(&dc);
    dc.Clear();
    scribe->DrawGrid();
    std::vector<std::string> const& calls = dc.Calls();
    // One line's start and the other's end are checked; together they show that lines span the
    // full height, 0 to 552.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MoveTo 610 0"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LineTo 1310 552"), calls.end());
    std::string const grid =
        "SetStrokeColor " +
        ToQColor(PlxTimelineScribe::kNoDateColor.Darker(0.5)).name().toStdString() + " 1";
    EXPECT_NE(std::find(calls.begin(), calls.end(), grid), calls.end());
}

TEST_F(TimelineScribeTest, LabelColoursDarkenLessFromSixBands) {
    PColor const c(40000, 50000, 60000);
    PColor const timeline(0, 0, 65535);
    TimelineScribeValues few = Values();
    auto three = MakeScribe(few);
    EXPECT_EQ(three->BandLabelColor(c, 0), c.Darker(0.15));
    // The mix comes first and the darkening is applied to its result, the same even and odd
    // pattern as the fills.
    EXPECT_EQ(three->BandLabelColor(c, 1), c.Mix(timeline, 0.5).Darker(0.15));
    TimelineScribeValues many = Values();
    many.bandEnds = {60, 110, 160, 210, 260, 310};
    auto six = MakeScribe(many);
    // With six bands the factor drops from 0.15 to 0.05. Band 2 is even and keeps the plain
    // colour; band 5 is odd and is mixed.
    EXPECT_EQ(six->BandLabelColor(c, 2), c.Darker(0.05));
    EXPECT_EQ(six->BandLabelColor(c, 5), c.Mix(timeline, 0.5).Darker(0.05));
}

TEST_F(TimelineScribeTest, HighlightingWritesTheLabelAgainAndIgnoresNegativeBands) {
    auto scribe = MakeScribe(Values());
    scribe->SetDC(&dc);
    // A negative index must leave the context untouched, so even a saved state would fail the
    // check.
    scribe->HighlightBand(-1);
    scribe->UnHighlightBand(-3);
    EXPECT_TRUE(dc.Calls().empty());
    scribe->HighlightBand(1);
    scribe->UnHighlightBand(2);
    // Bands count from 0, so 1 is "two". Band 2 is written although it was never highlighted.
    EXPECT_EQ(TextsOf(dc.Calls()), (std::vector<std::string>{"two", "three"}));
}

// ---- Marker lines ------------------------------------------------------------------------------

struct MarkerCase {
    std::string name;
    // Left edge of the note; the dated span starts at 400, so 10 lies outside it.
    int x;
    bool marker;
    bool selected;
    bool visible;
    bool drawn;
};

class TimelineMarkerTest : public TimelineScribeTest,
                           public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(TimelineMarkerTest, DropsFromMarkedOrSelectedDatedNotes) {
    MarkerCase const& c = GetParam();
    test::HeadlessMapHost host(32, 32, SRect(0, 0, 1500, 600));
    Node* note = Make("note");
    NodeFacade(note).SetBoolean("TimelineMarker", c.marker);
    NodeFacade(note).Set("Color2", "#ff0000");
    // The record is filled by hand, without a layout pass, so each case controls position,
    // visibility and selection directly.
    LayoutInfo record(note);
    record.SetMapView(&host);
    record.SetVisible(c.visible);
    record.SetPosition(c.x, 100);
    record.SetFrame(SRect(c.x, 100, c.x + 182, 160));
    if (c.selected) record.Select();
    auto scribe = MakeScribe(Values());
    scribe->SetDC(&dc);
    scribe->DrawTimelineMarker(&record);
    std::vector<std::string> const& calls = dc.Calls();
    bool const drawn = std::count(calls.begin(), calls.end(), "StrokePath") > 0;
    EXPECT_EQ(drawn, c.drawn);
    // The remaining checks look for the line itself, which these cases do not have.
    if (!c.drawn) return;
    // From just below the body in the item's own coordinates down to the scale.
    double const x = c.x + 8;
    std::string const from = "MoveTo " + std::to_string(int(x)) + " " +
                             std::to_string(int(record.Bounds().Bottom() + 1));
    EXPECT_NE(std::find(calls.begin(), calls.end(), from), calls.end()) << from;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LineTo " + std::to_string(int(x)) + " 552"),
              calls.end());
    // The line takes the note's Color2 at an opacity of 0.3, whether the note is marked or
    // selected.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetStrokeColor #ff0000 0.3"), calls.end());
}

INSTANTIATE_TEST_SUITE_P(Notes, TimelineMarkerTest,
                         ::testing::Values(MarkerCase{"Marked", 500, true, false, true, true},
                                           MarkerCase{"Selected", 500, false, true, true, true},
                                           MarkerCase{"Neither", 500, false, false, true, false},
                                           // In the no-date area, left of the dated span.
                                           MarkerCase{"MarkedWithoutDate", 10, true, false, true,
                                                      false},
                                           MarkerCase{"Hidden", 500, true, false, false, false}),
                         [](auto const& info) { return info.param.name; });

// ---- The transparent layer ---------------------------------------------------------------------

TEST_F(TimelineScribeTest, BandsTintOnlyWhatTheBackgroundPassPainted) {
    // Deliberately a layer of the pass's own: source-in on the window's opaque backing would fill
    // the bands' whole rectangles, 500 points past the dated span included.
    QImage image(1500, 560, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The scribe holds a bare pointer to this context, so the context is declared first and
        // destroyed last. The block ends both before any pixel is read.
        std::unique_ptr<DC> painter = DC::For(&image);
        auto scribe = MakeScribe(Values());
        scribe->SetDC(painter.get());
        scribe->DrawBackgroundLayer(PColor(65535, 0, 0));
    }
    // Past the dated span (1420) the band's fill finds nothing to tint: white stays white.
    EXPECT_EQ(QColor(image.pixel(1450, 60)), QColor(Qt::white));
    // Inside it the first band is tinted red over the quarter-opaque background.
    QColor const inside(image.pixel(800, 60));
    // Loose limits, as the exact blend is not the point: untinted white would have a green of 255
    // and fail the second one.
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 250);
    // The no-date area is the no-date colour.
    EXPECT_EQ(QColor(image.pixel(100, 300)).rgb(), ToQColor(PlxTimelineScribe::kNoDateColor).rgb());
}

}  // namespace timeline_scribe_test
}  // namespace plx
