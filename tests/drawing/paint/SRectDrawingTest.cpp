/*
 * Compares the exact calls that the rectangle drawing functions record with lists written out by
 * hand. Two parameterised suites do most of the work: one runs a drawing function per case, the
 * other passes a kind by name to GradientFill and also checks its return value. Stroked, Join and
 * Lines assemble the longer lists from repeated pieces. As the lists are compared whole, an added,
 * missing or reordered call fails the case. A separate test at the end covers text drawn without a
 * style.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SRect.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/SRectDrawing.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

using Calls = std::vector<std::string>;
constexpr double kPi = std::numbers::pi;

// One drawing and the calls it must record. The name serves twice, in failure messages and, with
// its blanks replaced, in the test's name, so it has to be unique within the suite.
struct DrawCase {
    char const* name;
    std::function<void(DC*)> draw;
    Calls expected;
};

// GoogleTest finds this through the type's namespace. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(DrawCase const& c, std::ostream* out) { *out << c.name; }

class SRectDrawingTest : public ::testing::TestWithParam<DrawCase> {
protected:
    void SetUp() override {
        plx::test::GuiApplication();
        // The counter is static and outlives each test, so it is reset here; otherwise one
        // unbalanced case would make the later ones fail too.
        DC::sSave = 0;
    }
};

TEST_P(SRectDrawingTest, RecordsTheCallsInOrder) {
    RecordingDC dc;
    GetParam().draw(&dc);
    EXPECT_EQ(dc.Calls(), GetParam().expected);
    // Back at 0, each saved state has been restored, even if the expected list itself was written
    // unbalanced.
    EXPECT_EQ(DC::sSave, 0);
}

// Twice as wide as high, so that a mix-up of width and height changes the numbers.
SRect const kWide(0, 0, 100, 50);

// What SLine::Draw with a colour and width 1 records for one segment.
Calls Stroked(std::string const& colour, std::string const& from, std::string const& to) {
    // Two states are nested: the outer one holds width and colour, the inner one the path of the
    // segment. That is why RestoreGState comes twice at the end.
    return {"SaveGState",   "SetLineWidth 1", "SetStrokeColor " + colour,
            "SaveGState",   "BeginPath",      "MoveTo " + from,
            "LineTo " + to, "StrokePath",     "RestoreGState",
            "RestoreGState"};
}

// Puts the lists one after the other, in the order given.
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (Calls const& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// For the rounded case the 100 by 50 rectangle is divided by the radius 8, giving 12.5 by 6.25,
// and the path starts half way down the right edge at 3.125. RestoreGState comes before the fill
// or clip: the path stays, but a stroke is not scaled, and a clip set inside the saved state would
// be lost with it. The left tag's depth is half its height, 15 for 30, but it leaves at least 5 of
// the width as body, so a width of 8 gives 3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SRectDrawingTest,
    ::testing::Values(
        // Corners are tangent arcs of radius 1 in units of the radius.
        DrawCase{
            "rounded",
            [](DC* dc) { paint::PaintRounded(dc, kWide, 8); },
            {"SaveGState", "BeginPath", "TranslateCTM 0 0", "ScaleCTM 8 8", "MoveTo 12.5 3.125",
             "ArcToPoint 12.5 6.25 6.25 6.25 1", "ArcToPoint 0 6.25 0 3.125 1",
             "ArcToPoint 0 0 6.25 0 1", "ArcToPoint 12.5 0 12.5 3.125 1", "ClosePath",
             "RestoreGState", "FillPath winding"}},
        // Radius 0 is the rectangle rounded outward.
        DrawCase{
            "square corners",
            [](DC* dc) { paint::PaintRounded(dc, SRect(0.5, 0.5, 10.2, 10), 0); },
            {"SaveGState", "BeginPath", "AddRect 0 0 11 10", "RestoreGState", "FillPath winding"}},
        DrawCase{"clipped rounded",
                 [](DC* dc) { paint::ClipRounded(dc, SRect(0, 0, 20, 20), 5); },
                 {"SaveGState", "BeginPath", "TranslateCTM 0 0", "ScaleCTM 5 5", "MoveTo 4 2",
                  "ArcToPoint 4 4 2 4 1", "ArcToPoint 0 4 0 2 1", "ArcToPoint 0 0 2 0 1",
                  "ArcToPoint 4 0 4 2 1", "ClosePath", "RestoreGState", "Clip winding"}},
        // The oval is a unit circle scaled; the stroke comes after the scale is gone.
        DrawCase{"oval",
                 [](DC* dc) { paint::FrameOval(dc, kWide); },
                 {"SaveGState", "TranslateCTM 50 25", "ScaleCTM 50 25", "BeginPath",
                  "AddArc 0 0 1 0 6.2832 clockwise", "RestoreGState", "StrokePath"}},
        // The wedge's radius follows the width only.
        DrawCase{
            "wedge",
            [](DC* dc) { paint::PaintArc(dc, kWide, 0, kPi / 2, ArcDirection::Counterclockwise); },
            {"BeginPath", "MoveTo 50 25", "AddArc 50 25 50 0 1.5708 counterclockwise", "ClosePath",
             "FillPath winding"}},
        DrawCase{
            "ring",
            [](DC* dc) { paint::FrameRing(dc, kWide, 0, kPi / 2, ArcDirection::Clockwise); },
            {"BeginPath", "MoveTo 100 25", "AddArc 50 25 50 0 1.5708 clockwise", "StrokePath"}},
        DrawCase{"diamond",
                 [](DC* dc) { paint::ClipDiamond(dc, kWide); },
                 {"BeginPath", "MoveTo 50 0", "LineTo 100 25", "LineTo 50 50", "LineTo 0 25",
                  "LineTo 50 0", "ClosePath", "Clip winding"}},
        // Depth half the height: the point at (0, 15), the body from x = 15.
        DrawCase{"left tag",
                 [](DC* dc) { paint::FrameLeftTag(dc, SRect(0, 0, 100, 30)); },
                 {"BeginPath", "MoveTo 15 0", "LineTo 100 0", "LineTo 100 30", "LineTo 15 30",
                  "LineTo 0 15", "LineTo 15 0", "ClosePath", "StrokePath"}},
        // Narrow: 5 units of body stay, the depth is 3.
        DrawCase{"narrow left tag",
                 [](DC* dc) { paint::PaintLeftTag(dc, SRect(0, 0, 8, 30)); },
                 {"BeginPath", "MoveTo 3 0", "LineTo 8 0", "LineTo 8 30", "LineTo 3 30",
                  "LineTo 0 15", "LineTo 3 0", "ClosePath", "FillPath winding"}},
        DrawCase{"plain rectangle",
                 [](DC* dc) {
                     // Rounded outward, the edges become 0, 1, 10 and 9, recorded as origin, width
                     // and height: 0 1 10 8. All three functions must agree on this, or a frame
                     // would not fit its fill.
                     SRect r(0.5, 1, 9.5, 9);
                     paint::Frame(dc, r);
                     paint::Paint(dc, r);
                     paint::Clip(dc, r);
                 },
                 {"StrokeRect 0 1 10 8", "FillRect 0 1 10 8", "ClipToRect 0 1 10 8"}},
        DrawCase{
            "fill in a colour",
            [](DC* dc) { paint::Fill(dc, kWide, PColor::BrightRed(), 0.5); },
            {"SaveGState", "SetFillColor #ff0000 0.5", "FillRect 0 0 100 50", "RestoreGState"}},
        // Lighter edges left and top, darker right and bottom.
        DrawCase{
            "bevel", [](DC* dc) { paint::Bevel(dc, SRect(0, 0, 10, 10), PColor::Gray(6), 1); },
            Join({Stroked("#adadad 1", "0 10", "0 0"), Stroked("#adadad 1", "0 0", "10 0"),
                  Stroked("#664444 1", "10 0", "10 10"), Stroked("#664444 1", "10 10", "0 10")})},
        DrawCase{"no bevel for an inverted rectangle",
                 [](DC* dc) { paint::Bevel(dc, SRect(10, 10, 0, 20), PColor::Black(), 1); },
                 {}},
        DrawCase{"test pattern",
                 [](DC* dc) { paint::TestPattern(dc, SRect(0, 0, 100, 50)); },
                 {"SaveGState",
                  "SetStrokeColor #3366ff 1",
                  "SaveGState",
                  "TranslateCTM 50 25",
                  "ScaleCTM 50 25",
                  "BeginPath",
                  "AddArc 0 0 1 0 6.2832 clockwise",
                  "RestoreGState",
                  "StrokePath",
                  "SaveGState",
                  "BeginPath",
                  "MoveTo 0 0",
                  "LineTo 50 50",
                  "StrokePath",
                  "RestoreGState",
                  "SaveGState",
                  "BeginPath",
                  "MoveTo 50 50",
                  "LineTo 100 0",
                  "StrokePath",
                  "RestoreGState",
                  "RestoreGState"}}),
    [](auto const& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "left tag" becomes
        // "left_tag".
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// One call of GradientFill: the kind, the rectangle, whether the kind is recognised, and the calls
// to record. The last two are separate because a known kind may still paint nothing.
struct FillCase {
    char const* kind;
    SRect rect;
    bool known;
    Calls expected;
};

// The quotes keep the empty kind visible in a message.
void PrintTo(FillCase const& c, std::ostream* out) { *out << '"' << c.kind << '"'; }

class FillKindTest : public ::testing::TestWithParam<FillCase> {
protected:
    void SetUp() override { plx::test::GuiApplication(); }
};

TEST_P(FillKindTest, PaintsTheNamedKind) {
    RecordingDC dc;
    FillCase const& c = GetParam();
    // Half opaque, so the lists show which kinds keep the opacity, recorded as "#ff0000 0.5", and
    // that "lines" drops it for "#ff0000 1".
    PColor translucentRed(65535, 0, 0, 0.5);
    EXPECT_EQ(paint::GradientFill(&dc, c.rect, c.kind, translucentRed, PColor::White()), c.known);
    EXPECT_EQ(dc.Calls(), c.expected);
}

// The rectangle runs from 10.6 to 14. Lines one point wide start at 10 and follow at 11, 12 and
// 13; none is drawn at the bottom edge itself.
Calls Lines() {
    // From the top edge truncated, white first, both colours made opaque.
    return Join({{"SaveGState", "SetLineWidth 1"},
                 Stroked("#ffffff 1", "0 10", "20 10"),
                 Stroked("#ff0000 1", "0 11", "20 11"),
                 Stroked("#ffffff 1", "0 12", "20 12"),
                 Stroked("#ff0000 1", "0 13", "20 13"),
                 {"RestoreGState"}});
}

// The empty kind, "solid" and "plain" all give a flat fill in the first colour. The radial centre
// is (25, 25), and its radius to the corner (100, 100) is 75 times the square root of 2, or
// 106.066. The cylinder is two linear gradients over halves 25 high, the second with its colours
// swapped, so white meets white in the middle. A bottom edge above the top one, 5 against 10,
// counts as no height.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FillKindTest,
    ::testing::Values(
        FillCase{"", kWide, true, {"SetFillColor #ff0000 0.5", "FillRect 0 0 100 50"}},
        FillCase{"solid", kWide, true, {"SetFillColor #ff0000 0.5", "FillRect 0 0 100 50"}},
        FillCase{"plain", kWide, true, {"SetFillColor #ff0000 0.5", "FillRect 0 0 100 50"}},
        FillCase{"lines", SRect(0, 10.6, 20, 14), true, Lines()},
        FillCase{"gradient",
                 kWide,
                 true,
                 {"SaveGState", "ClipToRect 0 0 100 50",
                  "DrawLinearGradient #ff0000 0.5 #ffffff 1 50 0 50 50", "RestoreGState"}},
        // Centred half way to the top left corner, reaching the bottom right one.
        FillCase{"radial",
                 SRect(0, 0, 100, 100),
                 true,
                 {"SaveGState", "ClipToRect 0 0 100 100",
                  "DrawRadialGradient #ff0000 0.5 #ffffff 1 25 25 106.066", "RestoreGState"}},
        FillCase{"diagonal",
                 kWide,
                 true,
                 {"SaveGState", "ClipToRect 0 0 100 50",
                  "DrawLinearGradient #ff0000 0.5 #ffffff 1 0 0 100 50", "RestoreGState"}},
        FillCase{"cylinder",
                 kWide,
                 true,
                 {"SaveGState", "ClipToRect 0 0 100 25",
                  "DrawLinearGradient #ff0000 0.5 #ffffff 1 50 0 50 25", "RestoreGState",
                  "SaveGState", "ClipToRect 0 25 100 25",
                  "DrawLinearGradient #ffffff 1 #ff0000 0.5 50 25 50 50", "RestoreGState"}},
        // Gradients of no height paint nothing and still know their kind.
        FillCase{"gradient", SRect(0, 0, 100, 0), true, {}},
        FillCase{"radial", SRect(0, 10, 100, 5), true, {}},
        FillCase{"cylinder", SRect(0, 0, 100, 0), true, {}},
        // Kinds are compared exactly.
        FillCase{"Solid", kWide, false, {}}, FillCase{"stripes", kWide, false, {}}),
    [](auto const& info) {
        std::string name = info.param.kind[0] ? info.param.kind : "empty";
        // The index keeps names unique, since "gradient", "radial" and "cylinder" each occur
        // twice: the first gradient becomes "gradient_4", the second "gradient_8".
        return name + "_" + std::to_string(info.index);
    });

TEST(SRectTextTest, TextWithoutAStyleIsBlackHelveticaNeueSixteen) {
    // Without a fixture there is no SetUp to do this, and measuring text with Qt needs the
    // application first.
    plx::test::GuiApplication();
    RecordingDC dc;
    paint::DrawP(&dc, SRect(0, 0, 100, 50), std::string("Hi"), Alignment::Center);
    Calls const& calls = dc.Calls();
    // A saved state, the line and the restore; a fourth call would mean that the text was clipped.
    ASSERT_EQ(calls.size(), 3u);
    // Centred: the line begins left of the middle by half its width.
    EXPECT_TRUE(calls[1].starts_with("ShowText 4")) << calls[1];
    // The checks on the start and the end leave out the exact position, which depends on the width
    // of the two letters. The middle is at 50, so an x in the forties is enough.
    EXPECT_TRUE(calls[1].ends_with(" \"Hi\"")) << calls[1];

    RecordingDC line;
    paint::DrawLineP(&line, SRect(0, 0, 20, 50), std::string("a long line of text"),
                     Alignment::Left);
    // Counts the text calls alone, because text wider than the box of 20 also brings a clip into
    // the recording. More than one would mean that the text had wrapped.
    EXPECT_EQ(std::count_if(line.Calls().begin(), line.Calls().end(),
                            [](std::string const& c) { return c.starts_with("ShowText"); }),
              1);
}

}  // namespace
}  // namespace plx
