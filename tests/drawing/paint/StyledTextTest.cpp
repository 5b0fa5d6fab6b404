/*
 * Checks how styled text is laid out and drawn in a rectangle. Most tests draw into a recording
 * context and read back, through ShownLines, the position and text of each line shown, or compare
 * the line count that DrawStyled returns. Font, size and colour come from the defaults unless a
 * run carries its own. The last test paints into a real image and counts pixels, since colour is
 * not part of those line records.
 */
#include "drawing/paint/StyledText.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <sstream>

#include "drawing/paint/DC.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/ShownTextLines.h"
#include "platform/core/AttributedString.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

using platform::AttributedString;
using platform::TextAttributes;
using platform::TextColor;

using test::Shown;
using test::ShownLines;

class StyledTextTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::GuiApplication(); }
    // The same font serves the drawing and the expected line heights below, so those tests do not
    // depend on fixed metrics.
    StyledTextDefaults Defaults(QColor colour = Qt::black) {
        return {PlxFontCache::Shared().Get("Courier", 10, false, false), colour};
    }
    RecordingDC dc;
};

struct BreakCase {
    char const* name;
    std::u16string text;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring along beside the one in StyledTextTest.
class StyledTextBreaks : public StyledTextTest, public ::testing::WithParamInterface<BreakCase> {};

// Every paragraph end starts a new line, and CR LF counts once.
TEST_P(StyledTextBreaks, EachParagraphStartsALine) {
    AttributedString const text = AttributedString::FromUtf16(GetParam().text);
    // Counting CR LF as two breaks would put an empty line between the words and return 3.
    EXPECT_EQ(paint::DrawStyled(&dc, SRect(10, 20, 300, 200), text, Defaults()), 2);
    std::vector<Shown> lines = ShownLines(dc);
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[1].text, "two");
    EXPECT_NEAR(lines[0].x, 10, 1e-3);
    double const step = Defaults().font->metrics.ascent() + Defaults().font->metrics.descent();
    // The recorded y is the baseline, not the top of the line, so the first one lies below the
    // rectangle's top edge at 20.
    EXPECT_GT(lines[0].y, 20);
    EXPECT_NEAR(lines[1].y - lines[0].y, step, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Breaks, StyledTextBreaks,
                         ::testing::Values(BreakCase{"LineFeed", u"one\ntwo"},
                                           BreakCase{"Return", u"one\rtwo"},
                                           BreakCase{"ReturnLineFeed", u"one\r\ntwo"},
                                           BreakCase{"ParagraphSeparator", u"one\u2029two"}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(StyledTextTest, ARunOfLargerTypeTakesMoreRoom) {
    // Gives the y of the second line's baseline, or -1 when there are not exactly two lines. Each
    // call has its own recorder, so the two measurements do not mix.
    auto secondBaseline = [&](double size) {
        AttributedString text("one\n");
        TextAttributes big;
        big.fontName = "Courier";
        big.fontSize = size;
        text.Append("two", big);
        RecordingDC recording;
        paint::DrawStyled(&recording, SRect(0, 0, 400, 400), text, Defaults());
        std::vector<Shown> lines = ShownLines(recording);
        return lines.size() == 2 ? lines[1].y : -1.0;
    };
    double const same = secondBaseline(10);
    double const larger = secondBaseline(30);
    // Rules out the -1 of a failed layout, against which almost any second value would look
    // larger.
    ASSERT_GT(same, 0);
    EXPECT_GT(larger, same + 10);
}

TEST_F(StyledTextTest, LinesStopAtTheRectanglesBottomAndWrapWithinItsWidth) {
    AttributedString const text("a\nb\nc\nd\ne\nf\ng\nh");
    // A line is drawn as long as its top lies above the bottom edge. With 2.5 line heights, lines
    // start at 0, 1 and 2; the fourth would start at 3 and is dropped.
    double const line = Defaults().font->metrics.height();
    // Room for three lines to start.
    EXPECT_EQ(paint::DrawStyled(&dc, SRect(0, 0, 100, 2.5 * line), text, Defaults()), 3);
    dc.Clear();
    // Courier at 10 advances about 6 a glyph: "aaaa" takes 24 of the 40 points, but "aaaa bbbb"
    // would need 54, so each word gets its own line.
    EXPECT_EQ(paint::DrawStyled(&dc, SRect(0, 0, 40, 400), AttributedString("aaaa bbbb cccc"),
                                Defaults()),
              3);
}

TEST_F(StyledTextTest, NothingToDrawDrawsNothing) {
    EXPECT_EQ(paint::DrawStyled(&dc, SRect(0, 0, 100, 100), AttributedString(), Defaults()), 0);
    // Half a point is narrower than any glyph here, so nothing fits and the result is 0 lines
    // rather than one letter per line.
    EXPECT_EQ(paint::DrawStyled(&dc, SRect(0, 0, 0.5, 100), AttributedString("x"), Defaults()), 0);
    EXPECT_EQ(paint::DrawStyled(&dc, SRect(0, 0, 100, 100), AttributedString("x"),
                                StyledTextDefaults{nullptr, Qt::black}),
              0);
    EXPECT_EQ(paint::DrawStyled(nullptr, SRect(0, 0, 100, 100), AttributedString("x"), Defaults()),
              0);
    // Covers the three calls that were given this context; the one with a null context has nowhere
    // to record.
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(StyledTextTest, ParagraphsKeepTheirAlignment) {
    // Gives the x where the first line starts, or -1 when nothing was shown, which the check of
    // the left case would catch.
    auto firstX = [&](platform::TextAlignment alignment) {
        TextAttributes attributes;
        attributes.paragraph.alignment = alignment;
        RecordingDC recording;
        paint::DrawStyled(&recording, SRect(0, 0, 200, 100), AttributedString("ab", attributes),
                          Defaults());
        std::vector<Shown> lines = ShownLines(recording);
        return lines.empty() ? -1.0 : lines[0].x;
    };
    double const left = firstX(platform::TextAlignment::Left);
    double const centre = firstX(platform::TextAlignment::Center);
    double const right = firstX(platform::TextAlignment::Right);
    EXPECT_NEAR(left, 0, 1e-3);
    // "ab" is about 12 points wide in a rectangle of 200, so centred text starts near 94 and
    // right-aligned text near 188. That also makes the two gaps compared below equal.
    EXPECT_GT(centre, 80);
    EXPECT_NEAR(right - centre, centre - left, 1.0);
}

// Pixels: each run shows in its own colour, a run without one in the default colour.
TEST_F(StyledTextTest, RunsShowInTheirOwnColours) {
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. White fails all three colour tests below, so the
    // background is never counted.
    image.fill(Qt::white);
    AttributedString text;
    TextAttributes red, blue, plain;
    red.fontName = blue.fontName = plain.fontName = "Courier";
    red.fontSize = blue.fontSize = plain.fontSize = 24;
    red.SetForeground(TextColor::FromRgb8(255, 0, 0));
    blue.SetForeground(TextColor::FromRgb8(0, 0, 255));
    text.Append("MMM", red);
    text.Append("MMM", blue);
    text.Append("MMM", plain);
    {
        // The inner block ends the painter before the pixels are read. The context is declared
        // after the painter, so it is destroyed first.
        QPainter painter(&image);
        StDC dc(DC::For(&painter));
        paint::DrawStyled(dc, SRect(0, 0, 240, 40), text, Defaults(QColor(0, 160, 0)));
    }
    auto count = [&](int from, int to, auto const& is) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = from; x < to; ++x) n += is(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // The limit on the other two channels leaves out pale glyph edges: red blended half with white
    // is about (255, 128, 128) and does not count.
    auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; };
    auto bluish = [](QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };
    // The lower limit of 100 suits the default colour, whose green is 160 and would barely pass
    // 150 once blended.
    auto greenish = [](QColor c) { return c.green() > 100 && c.red() < 100 && c.blue() < 100; };
    // Courier at 24 advances about 14.4 a glyph: the runs lie in thirds of 130 points.
    EXPECT_GT(count(0, 40, reddish), 20);
    EXPECT_EQ(count(0, 40, bluish), 0);
    // At 14.4 a glyph the runs meet near 43 and 86. The windows 0 to 40, 45 to 85 and 90 to 128
    // stay clear of those borders, so the counts of the neighbouring colour can be exactly 0.
    EXPECT_GT(count(45, 85, bluish), 20);
    EXPECT_EQ(count(45, 85, reddish), 0);
    EXPECT_GT(count(90, 128, greenish), 20);
}

}  // namespace
}  // namespace plx
