/*
 * Checks how PNG images and badges are found, loaded, drawn and looked for again after a failure.
 * The tests write files below a test root, where badges come from the support folder before the
 * resources folder. A failed load is remembered for kRetryInterval, and a test clock moves past
 * that wait without sleeping.
 */
#include "drawing/paint/PNGImage.h"

#include <gtest/gtest.h>

#include <QImage>

#include "drawing/paint/Offscreen.h"
#include "drawing/paint/QuartzDC.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/SRectDrawing.h"
#include "platform/core/Clock.h"
#include "support/AppFoldersTest.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

class PNGImageTest : public plx::test::AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        plx::test::GuiApplication();
    }

    // An opaque picture of the size in one colour, written as PNG below the root.
    std::string Picture(std::string const& relative, int w, int h, QColor colour = Qt::black) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        std::string path = Make(relative, "");
        // This helper returns a value, so it needs EXPECT_TRUE: a fatal assertion works only in
        // functions returning void.
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
};

TEST_F(PNGImageTest, DrawsTheWholeImageScaledIntoTheRectangle) {
    Picture("resources/wide.png", 32, 16);
    PNGImage image("wide.png");
    RecordingDC dc;
    image.Draw(&dc, SRect(0, 0, 10, 10));
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SaveGState", "SetAlpha 1",
                                                    "DrawImage 0 0 10 10 32x16", "RestoreGState"}));
    dc.Clear();
    // The rectangle runs from x = 5 to x = 5, so it has no width and not even a state is saved.
    image.Draw(&dc, SRect(5, 5, 5, 20));  // empty
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(PNGImageTest, KnockOutErasesWhereTheImageIsOpaque) {
    QImage half(10, 10, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) half.setPixelColor(x, y, Qt::black);
    ASSERT_TRUE(half.save(QString::fromStdString(Make("resources/half.png", "")), "PNG"));

    Offscreen offscreen(SRect(0, 0, 10, 10));
    {
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        paint::Fill(dc.get(), SRect(0, 0, 10, 10), PColor::BrightRed());
        // The image's black is not painted. Its opacity decides what is erased: columns 0 to 4
        // become clear, and the red stays where the image is transparent.
        PNGImage("half.png").Draw(dc.get(), SRect(0, 0, 10, 10), PNGImage::Compositing::KnockOut);
    }
    offscreen.Finish();
    EXPECT_EQ(offscreen.Image().pixelColor(2, 5).alpha(), 0);
    EXPECT_EQ(offscreen.Image().pixelColor(7, 5), QColor(Qt::red));
}

TEST_F(PNGImageTest, ThumbnailsAreSixteenSquareAndLeaveTheImageAlone) {
    Picture("resources/badges/big.png", 128, 128);
    PNGBadge badge("big");
    std::unique_ptr<QImage> thumbnail = badge.CreateThumbnail();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->size(), QSize(16, 16));
    // The thumbnail is a separate image, so the badge keeps its full size for drawing.
    EXPECT_EQ(badge.Image()->size(), QSize(128, 128));
    EXPECT_FALSE(PNGBadge("none").CreateThumbnail());
}

TEST_F(PNGImageTest, OneBadgePerNameForTheProcess) {
    // No file of this name was written, yet a badge is returned. Names differing only in case get
    // separate badges.
    PNGBadge* star = PNGBadge::Get("star");
    EXPECT_EQ(PNGBadge::Get("star"), star);
    EXPECT_NE(PNGBadge::Get("Star"), star);
}

TEST_F(PNGImageTest, UserBadgesComeBeforeBuiltInOnes) {
    Picture("resources/badges/flag.png", 8, 8);
    // This one lies in a subfolder, which is searched too. Its width of 4 against 8 shows which
    // file was taken.
    Picture("support/badges/more/flag.png", 4, 4);
    PNGBadge badge("flag");
    ASSERT_TRUE(badge.Image());
    EXPECT_EQ(badge.Image()->width(), 4);
}

TEST_F(PNGImageTest, AMissingBadgeIsLookedForAgainLater) {
    platform::TestClock clock;
    PNGBadge badge("late");
    EXPECT_FALSE(badge.IsValid());
    EXPECT_EQ(badge.Image(), nullptr);
    RecordingDC dc;
    badge.Draw(&dc, SRect(0, 0, 10, 10));
    // Unlike an empty rectangle, a missing picture still leaves a balanced save and restore in the
    // record.
    EXPECT_EQ(dc.Calls(), (std::vector<std::string>{"SaveGState", "RestoreGState"}));

    Picture("support/badges/late.png", 6, 6);
    // IsValid notices the new file at once, while Image keeps its remembered failure until the
    // interval has passed.
    EXPECT_TRUE(badge.IsValid());
    // Not on every draw...
    EXPECT_EQ(badge.Image(), nullptr);
    // ...but once a while has passed, it shows.
    clock.Advance(std::chrono::duration<double>(PNGImage::kRetryInterval));
    ASSERT_NE(badge.Image(), nullptr);
    EXPECT_EQ(badge.Image()->width(), 6);
}

TEST_F(PNGImageTest, AnUndecodableFileIsReadAgainOnlyOnceItChanged) {
    platform::TestClock clock;
    std::string path = Make("support/badges/broken.png", "not a picture");
    PNGBadge badge("broken");
    // Valid means only that a file was found; whether it decodes shows when the image is asked
    // for.
    EXPECT_TRUE(badge.IsValid());
    EXPECT_EQ(badge.Image(), nullptr);
    clock.Advance(std::chrono::duration<double>(PNGImage::kRetryInterval));
    // This look comes after the interval and finds the same file, so the result stays null. It
    // also starts a new wait, which is why the replaced file below is not picked up immediately.
    EXPECT_EQ(badge.Image(), nullptr);

    std::filesystem::remove(path);
    Picture("support/badges/broken.png", 3, 3);
    EXPECT_EQ(badge.Image(), nullptr);  // too soon
    clock.Advance(std::chrono::duration<double>(PNGImage::kRetryInterval));
    ASSERT_NE(badge.Image(), nullptr);
    EXPECT_EQ(badge.Image()->width(), 3);
}

TEST_F(PNGImageTest, BadgeNamesNeverLeaveTheBadgeFolders) {
    // These files sit exactly where the relative names below would lead from the badge folders, so
    // a null image means the name was refused, not that nothing was there.
    Picture("support/secret.png", 4, 4);
    Picture("resources/secret.png", 4, 4);
    for (char const* name : {"../secret", "../../support/secret", "/etc/passwd"}) {
        PNGBadge badge(name);
        EXPECT_FALSE(badge.IsValid()) << name;
        EXPECT_EQ(badge.Image(), nullptr) << name;
    }
}

}  // namespace
}  // namespace plx
