/*
 * Checks how an SFont, which holds a name, size and style, becomes an installed Qt font, and what
 * the measuring functions make of it. AsNSFont does the conversion, and QFontInfo then tells which
 * font was really matched. The expected families are the Liberation and DejaVu fonts, so the tests
 * need these installed. Measurements are compared with the known advance of Liberation Mono or
 * with each other.
 */
#include "drawing/paint/SFontMeasure.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "graphics/SFont.h"
#include "graphics/SRect.h"
#include "drawing/paint/PlatformFont.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

class SFontTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::GuiApplication(); }

    // QFont::family would return the name that was asked for; QFontInfo returns the family Qt
    // found for it, which is what a fallback has to be judged by.
    static QString Family(PlatformFont const& font) { return QFontInfo(font.font).family(); }
};

TEST_F(SFontTest, UnknownNamesFallBackToHelveticaNeueWithTheirStyle) {
    SFont font("No Such Font", 12);
    // The style is set on the description before conversion and must survive the change of family.
    font.Bold();
    std::shared_ptr<PlatformFont const> made = paint::AsNSFont(font);
    EXPECT_EQ(Family(*made), "Liberation Sans");
    EXPECT_TRUE(QFontInfo(made->font).bold());
    EXPECT_EQ(made->font.pointSizeF(), 12);
}

TEST_F(SFontTest, KnownNamesBecomeInstalledFamilies) {
    struct Case {
        char const* name;
        char const* family;
        bool bold;
        bool italic;
    };
    Case const cases[] = {
        {"Times", "Liberation Serif", false, false},
        {"HelveticaNeue-BoldItalic", "Liberation Sans", true, true},
        {"Lucida Grande", "DejaVu Sans", false, false},
        {"Courier", "Liberation Mono", false, false},
        {"Menlo", "DejaVu Sans Mono", false, false},
        // A family installed under its own name needs no table entry.
        {"DejaVu Serif Condensed", "DejaVu Serif", false, false},
    };
    for (Case const& c : cases) {
        // No style is set here, so bold and italic can come from the name alone, as in
        // "HelveticaNeue-BoldItalic".
        std::shared_ptr<PlatformFont const> made = paint::AsNSFont(SFont(c.name, 11));
        QFontInfo info(made->font);
        // A prefix is enough: "DejaVu Serif Condensed" may be reported in full or as "DejaVu
        // Serif", depending on how the system groups its families.
        EXPECT_TRUE(info.family().startsWith(c.family))
            << c.name << ": " << info.family().toStdString();
        EXPECT_EQ(info.bold(), c.bold) << c.name;
        EXPECT_EQ(info.italic(), c.italic) << c.name;
    }
}

TEST_F(SFontTest, ChangingTheDescriptionMakesANewFont) {
    SFont font("Times", 10);
    // The font is converted once before each change, so a result kept from the earlier description
    // would show up in the next check.
    EXPECT_EQ(paint::AsNSFont(font)->font.pointSizeF(), 10);
    font.SetSize(20);
    EXPECT_EQ(paint::AsNSFont(font)->font.pointSizeF(), 20);
    font.Italic();
    EXPECT_TRUE(QFontInfo(paint::AsNSFont(font)->font).italic());
    SFont copy(font);
    EXPECT_EQ(paint::AsNSFont(copy)->font, paint::AsNSFont(font)->font);
    EXPECT_EQ(SFont().Name(), "HelveticaNeue");
    EXPECT_EQ(SFont().GetSize(), 10);
}

TEST_F(SFontTest, MetricsAreInPointsAtSeventyTwoDotsPerInch) {
    SFont mono("Courier", 10);
    // Every Liberation Mono glyph advances 1229/2048 of the size (kept to 1/64 point).
    EXPECT_NEAR(paint::Width(mono, "abcde", SRect()), 5 * 10 * 1229.0 / 2048, 0.02);
    // Empty text measures exactly 0, with no tolerance.
    EXPECT_EQ(paint::Width(mono, "", SRect()), 0);
    EXPECT_NEAR(paint::Width(SFont("Courier", 20), "abcde", SRect()),
                2 * paint::Width(mono, "abcde", SRect()), 0.01);
    EXPECT_FLOAT_EQ(paint::LineHeight(mono),
                    paint::Ascent(mono) + paint::Descent(mono) + paint::Leading(mono));
    EXPECT_GT(paint::Descent(mono), 0);
    EXPECT_GT(paint::Ascent(mono), paint::CapHeight(mono));
    EXPECT_GT(paint::CapHeight(mono), 5);
}

TEST_F(SFontTest, NeededHeightGrowsWithWrappedLinesWhateverTheBoxHeight) {
    SFont mono("Courier", 10);
    // The box is 5 high, less than one line, and the full line height still comes back: only the
    // width of the box matters.
    double line = paint::NeededHeight(mono, "word", SRect(0, 0, 200, 5));
    EXPECT_NEAR(line, paint::LineHeight(mono), 0.01);
    std::string text = "aaaa bbbb cccc dddd";
    // Ten characters to a line: two lines, then four when the box is half as wide.
    EXPECT_NEAR(paint::NeededHeight(mono, text, SRect(0, 0, 61, 1)), 2 * line, 0.01);
    // Five characters fit in 31 points, so each word and its blank take a line. The heights of 1
    // and 1000 differ on purpose and must not show in the result.
    EXPECT_NEAR(paint::NeededHeight(mono, text, SRect(0, 0, 31, 1000)), 4 * line, 0.01);
    EXPECT_EQ(paint::NeededHeight(mono, "", SRect(0, 0, 31, 1000)), 0);
}

}  // namespace
}  // namespace plx
