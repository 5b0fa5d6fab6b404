// What the marquee paints: a dashed band in the guide colour, framed and not filled, the same
// whichever corner the drag began at. Compared with tests/fixtures/mapinteraction (taken anew
// with PLX_UPDATE_PIXELS=1; look at the picture before committing).

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "drawing/paint/DC.h"
#include "mapinteraction/SelectionMarquee.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

QImage PaintBand(SPoint from, SPoint to) {
    QImage image(160, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    SelectionMarquee marquee;
    marquee.StartAt(from);
    marquee.SetEnd(to);
    {
        std::unique_ptr<DC> dc = DC::For(&image);
        marquee.Draw(dc.get());
    }
    return image;
}

TEST(MarqueePictureTest, ADashedBandInTheGuideColour) {
    test::WidgetApplication();
    // Dragged up and to the left: drawn as the same band.
    QImage const upward = PaintBand(SPoint(130.5, 100.5), SPoint(20.5, 15.5));
    test::ExpectLooksLike(upward, test::FixturePicture("mapinteraction", "marquee"));
    EXPECT_EQ(upward, PaintBand(SPoint(20.5, 15.5), SPoint(130.5, 100.5)));
    // Inactive, it paints nothing.
    QImage blank(160, 120, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    QImage idle = blank;
    {
        SelectionMarquee marquee;
        marquee.SetEnd(SPoint(100, 100));
        std::unique_ptr<DC> dc = DC::For(&idle);
        marquee.Draw(dc.get());
    }
    EXPECT_EQ(idle, blank);
}

}  // namespace
}  // namespace plx
