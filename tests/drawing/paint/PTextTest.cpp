/*
 * Draws text into a RecordingDC, which keeps each drawing call as a string, and reads the result
 * back. ShownLines turns the recording into lines with their text and position, while the checks
 * on clipping and strokes look at the call strings by index. Expected positions follow from the 6
 * point advance of Courier 10 and the font's own ascent and line height, so a case can be worked
 * out by counting characters. The last three tests draw nothing and check the attributes and
 * styles that text is set with.
 */
#include "drawing/paint/PText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>

#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "drawing/paint/PStyleText.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/ShownTextLines.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/TextAttributes.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

// Liberation Mono: every glyph advances 1229/2048 of the size, 6 points at 10 (the layout keeps
// advances to 1/64 of a point).
constexpr double kAdvance = 6;

using test::Shown;
using test::ShownLines;

class PTextTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::GuiApplication(); }

    // The family and size must stay those kAdvance was worked out for, or the expected x positions
    // no longer hold. The spacing defaults to 0, so that baselines lie exactly one LineStep apart.
    std::unique_ptr<PStyle> Mono(Alignment alignment = Alignment::Left, TextTraits traits = {},
                                 double spacing = 0) {
        return PStyle::CreateStyleFor("Courier", 10, PColor::BrightBlue(), traits, alignment,
                                      spacing);
    }
    double LineStep() { return paint::LineHeight(SFont("Courier", 10)); }
    double Ascent() { return paint::Ascent(SFont("Courier", 10)); }

    RecordingDC dc;
};

TEST_F(PTextTest, WrapsAtWordsWithinTheRectangle) {
    // Ten characters to a line.
    PText("aaaa bbbb cccc dddddddddddddd")
        .Draw(&dc, Alignment::Left, *Mono(), SRect(10, 20, 10 + 10 * kAdvance + 1, 220));
    // The box is 61 points wide: ten advances of 6 and one point to absorb their rounding. "aaaa
    // bbbb " fills ten characters with its blank. "cccc " stands alone because the fourteen d's
    // begin a line of their own, then split into 10 and 4.
    std::vector<Shown> lines = ShownLines(dc);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "aaaa bbbb ");
    EXPECT_EQ(lines[1].text, "cccc ");
    // A word longer than the line is broken where it must be.
    EXPECT_EQ(lines[2].text, "dddddddddd");
    EXPECT_EQ(lines[3].text, "dddd");
    EXPECT_NEAR(lines[0].x, 10, 1e-3);
    // The recorded y is a baseline, so the first line sits one ascent below the top edge at 20.
    EXPECT_NEAR(lines[0].y, 20 + Ascent(), 1e-3);
    EXPECT_NEAR(lines[1].y - lines[0].y, LineStep(), 1e-3);
}

TEST_F(PTextTest, ClipsOnlyTextThatReachesBeyondTheRectangle) {
    // Inside: a saved state and the line, no clip.
    PText("x").Draw(&dc, Alignment::Left, *Mono(), SRect(0.5, 0, 100, 60));
    EXPECT_EQ(dc.Calls().size(), 3u);
    EXPECT_EQ(dc.Calls()[0], "SaveGState");
    // The text keeps its fractional x of 0.5, whereas the clip below is rounded outward to begin
    // at 0.
    EXPECT_TRUE(dc.Calls()[1].starts_with("ShowText 0.5 ")) << dc.Calls()[1];
    EXPECT_EQ(dc.Calls()[2], "RestoreGState");

    // Below the bottom edge...
    dc.Clear();
    // Three lines of Courier 10 need more than 20 points of height, so the clip comes in between
    // the saved state and the first line.
    PText("x\ny\nz").Draw(&dc, Alignment::Left, *Mono(), SRect(0.5, 0, 100, 20));
    EXPECT_EQ(dc.Calls()[1], "ClipToRect 0 0 100 20");
    // ...or beyond the right one (a letter wider than the box).
    dc.Clear();
    PText("w").Draw(&dc, Alignment::Left, *Mono(), SRect(0, 0, 3, 60));
    EXPECT_EQ(dc.Calls()[1], "ClipToRect 0 0 3 60");
}

// Draw gets Left each time and only the style changes, so the style is shown to decide. With 24
// points of text in a width of 100 the line starts at 0, at 38 or at 76.
TEST_F(PTextTest, TheStylesAlignmentPlacesEachLine) {
    struct Case {
        Alignment alignment;
        double x;
    };
    double const width = 100;
    double const text = 4 * kAdvance;
    for (Case c : {Case{Alignment::Left, 0}, Case{Alignment::Center, (width - text) / 2},
                   Case{Alignment::Right, width - text}}) {
        RecordingDC one;
        PText("abcd").Draw(&one, Alignment::Left, *Mono(c.alignment), SRect(0, 0, width, 50));
        std::vector<Shown> lines = ShownLines(one);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].x, c.x, 1e-3) << int(c.alignment);
    }
}

TEST_F(PTextTest, OneLineModeWidensLeftAlignedBoxes) {
    std::string text = "one two three four five six seven";
    // The text has 33 characters, about 198 points, and the box is 50 wide. Left aligned it stays
    // on one line and the clip alone keeps it to the box.
    PText(text).DrawLine(&dc, Alignment::Left, *Mono(), SRect(0, 0, 50, 40));
    std::vector<Shown> lines = ShownLines(dc);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, text);
    EXPECT_EQ(dc.Calls()[1], "ClipToRect 0 0 50 40");

    // Centred, the text wraps within the rectangle and every line is centred.
    RecordingDC centred;
    PText(text).DrawLine(&centred, Alignment::Center, *Mono(Alignment::Center),
                         SRect(0, 0, 50, 400));
    std::vector<Shown> wrapped = ShownLines(centred);
    ASSERT_GT(wrapped.size(), 1u);
    // "one two " fits; its trailing blank does not count.
    EXPECT_EQ(wrapped[0].text, "one two ");
    // Eight characters take 48 of the 50 points. Centring counts the seven up to the last letter,
    // 42 points, which puts the line at (50 - 42) / 2 = 4.
    EXPECT_NEAR(wrapped[0].x, (50 - 7 * kAdvance) / 2, 1e-3);
}

TEST_F(PTextTest, AtMostNineHundredNinetyNineLines) {
    std::string text;
    for (int i = 0; i < 1200; ++i) text += "w\n";
    // The height of a million points has room for all 1200 lines, so what stops the text at 999 is
    // the limit on lines and not the box.
    PText(text).Draw(&dc, Alignment::Left, *Mono(), SRect(0, 0, 100, 1e6));
    EXPECT_EQ(ShownLines(dc).size(), 999u);
}

TEST_F(PTextTest, ShortBoxesStillShowTheirFirstLine) {
    auto big = PStyle::CreateStyleFor("Courier", 24, PColor::Black(), {}, Alignment::Left, 0);
    PText("first\nsecond\nthird").Draw(&dc, Alignment::Left, *big, SRect(0, 0, 200, 20));
    // 20 high becomes 40 for the layout: the first line fits, the clip keeps it to 20.
    std::vector<Shown> lines = ShownLines(dc);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "first");
    EXPECT_EQ(dc.Calls()[1], "ClipToRect 0 0 200 20");
}

TEST_F(PTextTest, NothingForEmptyTextOrANarrowRectangle) {
    // A width of 0.5 leaves no room for text, and not even a saved state is recorded.
    PText("abc").Draw(&dc, Alignment::Left, *Mono(), SRect(0, 0, 0.5, 100));
    PText("").Draw(&dc, Alignment::Left, *Mono(), SRect(0, 0, 100, 100));
    PText("").DrawLine(&dc, Alignment::Left, *Mono(), SRect(0, 0, 100, 100));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(PTextTest, StrikeThroughSitsAQuarterAscentAboveTheBaseline) {
    PText("abcd").Draw(&dc, Alignment::Left, *Mono(Alignment::Left, {.strike = true}),
                       SRect(0, 0, 100, 50));
    std::vector<std::string> const& calls = dc.Calls();
    // The stroke takes the colour of the text, the bright blue set in Mono. The following checks
    // count from this call, so a call added between it and the line would shift them.
    auto at = std::find(calls.begin(), calls.end(), "SetStrokeColor #3030ff 1");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(*(at + 1), "SetLineWidth 2");
    double y = Ascent() - 0.25 * Ascent();
    std::ostringstream line;
    // Mirrors how RecordingDC writes numbers: at most four decimals, without trailing zeros.
    line.precision(4);
    line << std::fixed << y;
    std::string yText = line.str();
    while (yText.back() == '0') yText.pop_back();
    EXPECT_EQ(*(at + 4), "MoveTo 0 " + yText);
    // Compares just the start, "LineTo 24", because the real advance is slightly more than 6 and
    // may leave a fraction after it, and because the y follows.
    EXPECT_TRUE((at + 5)->starts_with("LineTo " + std::to_string(int(4 * kAdvance))));
}

TEST_F(PTextTest, StyleTurnsIntoTextAttributes) {
    auto style = PStyle::CreateStyleFor("Times", 12, PColor::BrightRed(), {.bold = true},
                                        Alignment::Center, 6);
    TextAttributes attributes = paint::CoreText(*style);
    // A spacing of 6 on a 12 point font gives 1 + 6 / 12 = 1.5. The same 6 is also passed on
    // unchanged as the space between paragraphs.
    EXPECT_DOUBLE_EQ(attributes.lineHeightMultiple, 1.5);
    EXPECT_DOUBLE_EQ(attributes.paragraphSpacing, 6);
    EXPECT_EQ(attributes.alignment, Alignment::Center);
    EXPECT_EQ(attributes.colour, QColor(Qt::red));
    EXPECT_EQ(attributes.font->face, (FontFace{"Liberation Serif", true, false}));
}

TEST_F(PTextTest, FamiliesWithoutTheFaceFallBack) {
    // This family has a regular face only.
    std::string const single = "DejaVu Math TeX Gyre";
    auto italic = PStyle::CreateStyleFor(single, 12, PColor::Black(),
                                         {.bold = true, .italic = true}, Alignment::Left, 0);
    // Asked for bold and italic, the family is given up for Liberation Sans, which has both. Asked
    // for bold alone, as below, the family is kept and its regular face used.
    EXPECT_EQ(paint::CoreText(*italic).font->face, (FontFace{"Liberation Sans", true, true}));
    auto bold =
        PStyle::CreateStyleFor(single, 12, PColor::Black(), {.bold = true}, Alignment::Left, 0);
    EXPECT_EQ(paint::CoreText(*bold).font->face, (FontFace{single, false, false}));
}

TEST_F(PTextTest, LinkStyleIsSharedUntilSizeOrColourChange) {
    // The pointers compared here are all held until the end. A style made later therefore cannot
    // reuse the address of an earlier one, and unequal pointers really mean separate styles.
    std::shared_ptr<PStyle const> first = PStyle::LinkStyle(10, PColor::Black());
    EXPECT_EQ(PStyle::LinkStyle(10, PColor::Black()), first);
    std::shared_ptr<PStyle const> red = PStyle::LinkStyle(10, PColor::BrightRed());
    EXPECT_NE(red, first);
    std::shared_ptr<PStyle const> bigger = PStyle::LinkStyle(12, PColor::BrightRed());
    EXPECT_NE(bigger, red);
    // Whoever held an earlier one still has it whole.
    EXPECT_EQ(first->Size(), 10);
    EXPECT_EQ(red->Color(), PColor::BrightRed());
    EXPECT_EQ(bigger->FontName(), "HelveticaNeue");
}

}  // namespace
}  // namespace plx
