/*
 * Checks badge painting in two ways: most tests draw into a RecordingDC and look for calls by
 * their text, while BadgePixels paints a real bitmap and inspects its pixels. BadgeScribeTest
 * supplies the record, the badge files and the Draw helper, and BadgeKinds runs one test over a
 * table of names. Together they fix the order of choice: nothing in an empty rectangle, a picture
 * if a file is found, else a short name as text, and a circle with a plus for a selected note that
 * has no badge.
 */
#include "mapview/PlxBadgeScribe.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemTestKit.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/SFont.h"
#include "support/AppFoldersTest.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using Calls = std::vector<std::string>;

// What reached the context besides saving and restoring its state.
Calls Painted(Calls calls) {
    // Works on its own copy of the list, so a test can still look at the unfiltered calls.
    std::erase_if(calls,
                  [](std::string const& c) { return c == "SaveGState" || c == "RestoreGState"; });
    return calls;
}

// Compares the complete text of a call, numbers included.
bool Has(Calls const& calls, std::string const& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool HasPrefix(Calls const& calls, std::string const& prefix) {
    // A search with rfind from position 0 can match only at the start, which makes this a
    // starts-with test.
    return std::any_of(calls.begin(), calls.end(),
                       [&](std::string const& c) { return c.rfind(prefix, 0) == 0; });
}

class BadgeScribeTest : public test::AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        test::WidgetApplication();
    }
    // A badge picture of the name in the user's badge folder: opaque on its left half.
    void BadgeFile(std::string const& name) {
        QImage image(8, 8, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so the right half must be cleared explicitly.
        image.fill(Qt::transparent);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) image.setPixelColor(x, y, Qt::black);
        std::string const path = Make("support/badges/" + name + ".png", "");
        // A failed ASSERT leaves only this helper; the calling test is marked failed but carries
        // on.
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    }
    Calls Draw(std::string const& badge, SRect const& rect,
               DarkBackground dark = DarkBackground::kNo) {
        // A fresh context for each call, so the result holds the calls of one drawing only.
        RecordingDC dc;
        PlxBadgeScribe(badge, rect).Draw(&dc, &record, dark);
        // Every drawing made through this helper must restore the state as often as it saves it,
        // also when it paints nothing.
        EXPECT_EQ(std::count(dc.Calls().begin(), dc.Calls().end(), "SaveGState"),
                  std::count(dc.Calls().begin(), dc.Calls().end(), "RestoreGState"));
        return dc.Calls();
    }

    itemkit::TestRecord record;
};

TEST_F(BadgeScribeTest, AnEmptyRectangleDrawsNothingNotEvenTheWidget) {
    // Selected, so that a plus would be due if the rectangle had any area. The first rectangle has
    // no width, the second no height, and the unfiltered list shows that not even the state is
    // saved.
    record.selected = true;
    EXPECT_TRUE(Draw("", SRect(10, 10, 10, 40)).empty());
    EXPECT_TRUE(Draw("abc", SRect(10, 10, 40, 10)).empty());
}

TEST_F(BadgeScribeTest, ASelectedNoteWithoutABadgeShowsACircleWithAPlus) {
    record.selected = true;
    // 24 x 40: the square at the bottom is (0, 16)-(24, 40), narrowed to 16, inset by 3.
    Calls const calls = Draw("", SRect(0, 0, 24, 40));
    // The circle: 10 across about (12, 28).
    EXPECT_TRUE(Has(calls, "TranslateCTM 12 28"));
    // Narrowed to 16 and inset by 3 on both sides, 10 remain, hence a radius of 5.
    EXPECT_TRUE(Has(calls, "ScaleCTM 5 5"));
    // The plus, 6 across.
    EXPECT_TRUE(Has(calls, "MoveTo 12 25"));
    EXPECT_TRUE(Has(calls, "LineTo 12 31"));
    // Both strokes reach 3 to each side of (12, 28): from 25 to 31 downwards and from 9 to 15
    // across.
    EXPECT_TRUE(Has(calls, "MoveTo 9 28"));
    EXPECT_TRUE(Has(calls, "LineTo 15 28"));
    // In the painter's own grey until the caller gives a colour, at half opacity.
    EXPECT_TRUE(Has(calls, "SetStrokeColor #777777 0.5"));
}

TEST_F(BadgeScribeTest, TheWidgetTakesTheCallersColourAtHalfOpacity) {
    record.selected = true;
    // Draws without the helper, which builds its own scribe and leaves no chance to set a colour.
    RecordingDC dc;
    PlxBadgeScribe scribe("", SRect(0, 0, 16, 16));
    scribe.SetColor(PColor::BrightRed());
    scribe.Draw(&dc, &record, DarkBackground::kNo);
    EXPECT_TRUE(Has(dc.Calls(), "SetStrokeColor #ff0000 0.5"));
    // The caller's colour is returned even without a record.
    EXPECT_EQ(scribe.FontColor(nullptr), PColor::BrightRed());
}

TEST_F(BadgeScribeTest, AnUnselectedNoteWithoutABadgeShowsNothing) {
    // Filtered, because saving and restoring the state is allowed here.
    EXPECT_TRUE(Painted(Draw("", SRect(0, 0, 24, 40))).empty());
}

TEST_F(BadgeScribeTest, ATooSmallWidgetIsLeftOut) {
    record.selected = true;
    // A width of 6 less an inset of 3 on both sides leaves 0 for the circle. Only this width is
    // tested, not the smallest one that would be drawn.
    Calls const calls = Draw("", SRect(0, 0, 6, 40));
    EXPECT_FALSE(HasPrefix(calls, "StrokePath"));
    EXPECT_FALSE(HasPrefix(calls, "AddArc"));
}

struct BadgeCase {
    // Becomes part of the test's name, so it must be unique and free of punctuation and spaces.
    char const* name;
    char const* badge;
    bool file;
    // What is drawn: the image, the name as text, or nothing.
    enum { kImage, kText, kNothing } drawn;
};

class BadgeKinds : public BadgeScribeTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeKinds, AnImageWhenThereIsAFileElseAShortNameAsText) {
    BadgeCase const& c = GetParam();
    if (c.file) BadgeFile(c.badge);
    // With the note selected, the kNothing cases also prove that a name too long to show does not
    // fall back to the plus.
    record.selected = true;
    Calls const calls = Painted(Draw(c.badge, SRect(10, 10, 30, 30)));
    // The 8 by 8 picture is stretched over the whole rectangle of 20 by 20.
    EXPECT_EQ(Has(calls, "DrawImage 10 10 20 20 8x8"), c.drawn == BadgeCase::kImage);
    EXPECT_EQ(HasPrefix(calls, "ShowText"), c.drawn == BadgeCase::kText);
    if (c.drawn == BadgeCase::kNothing) {
        EXPECT_TRUE(calls.empty());
    }
}

// Without a file the limit is four UTF-16 units: ABCD is text, ABCDE is nothing. A file lifts the
// limit, as for badgeLongStar with 13. The climbing name has exactly four units, so finding no
// file shows up as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadgeKinds,
    ::testing::Values(BadgeCase{"File", "badgeStar", true, BadgeCase::kImage},
                      BadgeCase{"LongNameWithFile", "badgeLongStar", true, BadgeCase::kImage},
                      BadgeCase{"FourLetters", "ABCD", false, BadgeCase::kText},
                      BadgeCase{"FiveLetters", "ABCDE", false, BadgeCase::kNothing},
                      // Four UTF-16 units in eight bytes.
                      BadgeCase{"FourAccented", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", false,
                                BadgeCase::kText},
                      // Three characters outside the basic plane are six UTF-16 units.
                      BadgeCase{"ThreeAstral", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80",
                                false, BadgeCase::kNothing},
                      // A name that would climb out of the badge folders finds no file.
                      BadgeCase{"Climbing", "../x", false, BadgeCase::kText}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(BadgeScribeTest, ATextBadgeIsSetFromTheCornerInAFontFourPointsSmallerThanTheRectangle) {
    Calls const calls = Painted(Draw("ok", SRect(10, 10, 30, 30)));
    // Measured at run time, since the ascent depends on the font the system really supplies. The
    // size is the rectangle's 20 less 4.
    float const ascent = paint::Ascent(SFont("HelveticaNeue", 16));
    auto it = std::find_if(calls.begin(), calls.end(),
                           [](std::string const& c) { return c.rfind("ShowText", 0) == 0; });
    // Must stop the test here, because the iterator is dereferenced below.
    ASSERT_NE(it, calls.end());
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(it->c_str(), "ShowText %lf %lf", &x, &y), 2) << *it;
    EXPECT_NEAR(x, 10, 0.01);
    // The recorded y is the baseline, which lies one ascent below the rectangle's top at 10.
    EXPECT_NEAR(y, 10 + ascent, 0.01) << "baseline of a 16-point font";
}

// Text colour and knock-out need pixels: the recording does not tell colours of text.
class BadgePixels : public BadgeScribeTest {
protected:
    QImage Paint(std::string const& badge, DarkBackground dark) {
        Offscreen offscreen(SRect(0, 0, 40, 40));
        {
            // The inner block destroys the context before Finish is called and the image is read.
            std::unique_ptr<DC> dc = offscreen.CreateDC();
            // An opaque ground that the tests below count neither as white nor as black, so what
            // they count comes from the badge.
            paint::Fill(dc.get(), SRect(0, 0, 40, 40), PColor(32768, 32768, 32768));
            PlxBadgeScribe(badge, SRect(4, 4, 36, 36)).Draw(dc.get(), &record, dark);
        }
        offscreen.Finish();
        return offscreen.Image();
    }
    static int Count(QImage const& image, auto&& test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
};

TEST_F(BadgePixels, ATextBadgeIsBlackOrOnADarkBackgroundWhite) {
    // The limits leave out edge pixels blended with the grey; more than 20 matches are asked for,
    // so a few stray pixels cannot pass as a letter.
    auto white = [](QColor c) { return c.alpha() == 255 && c.lightness() > 230; };
    auto black = [](QColor c) { return c.alpha() == 255 && c.lightness() < 25; };
    QImage const light = Paint("W", DarkBackground::kNo);
    EXPECT_GT(Count(light, black), 20);
    EXPECT_EQ(Count(light, white), 0);
    QImage const dark = Paint("W", DarkBackground::kYes);
    EXPECT_GT(Count(dark, white), 20);
    EXPECT_EQ(Count(dark, black), 0);
}

TEST_F(BadgePixels, AnImageBadgeOnADarkBackgroundClearsItsShapeOutOfTheFill) {
    BadgeFile("badgeKnock");
    QImage const over = Paint("badgeKnock", DarkBackground::kNo);
    // The rectangle is 32 across, so the 8-pixel picture is enlarged four times and its opaque
    // half covers x from 4 to 20. Pixel 8 lies in the shape, pixel 30 in the transparent half.
    EXPECT_EQ(over.pixelColor(8, 20), QColor(Qt::black));
    EXPECT_EQ(over.pixelColor(30, 20).alpha(), 255);
    QImage const knocked = Paint("badgeKnock", DarkBackground::kYes);
    // Alpha 0 means the grey itself was removed, not painted over; beside the shape the fill stays
    // opaque.
    EXPECT_EQ(knocked.pixelColor(8, 20).alpha(), 0);
    EXPECT_EQ(knocked.pixelColor(30, 20).alpha(), 255);
}

}  // namespace
}  // namespace plx
