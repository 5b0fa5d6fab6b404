#include "platform/qt/KeptFills.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <random>
#include <vector>

#include "platform/qt/GraphicsContext.h"
#include "support/GuiApplication.h"

namespace plx::platform {
namespace {

struct Target {
    char const* name;
    QImage::Format format;
    QRectF clip;  // none when empty
    // Within a clip that is no rectangle, a picture would blend the clip's antialiased edge a
    // little differently: the polygon is filled every time.
    bool clippedToTriangle = false;
};

QPolygonF ClipTriangle() { return QPolygonF({{0.5, 0.25}, {63.25, 8.5}, {10.75, 60.5}}); }

void PrintTo(Target const& target, std::ostream* out) { *out << target.name; }

class KeptFillsTest : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        plx::test::GuiApplication();
        KeptFills::ForThisThread().Clear();
    }
    void TearDown() override { KeptFills::ForThisThread().Clear(); }

    // Noise of every colour, translucent where the format holds alpha.
    QImage Background(std::mt19937& random) const {
        QImage image(64, 64, GetParam().format);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, QColor(byte(random), byte(random), byte(random),
                                                 image.hasAlphaChannel() ? byte(random) : 255));
        return image;
    }
};

// A small polygon whose corners lie on the rasterizer's grid is drawn from a kept picture once it
// repeats, wherever it lies in whole pixels, and draws there exactly what Qt's own fill draws:
// for opaque and translucent colours, on opaque and translucent targets, clipped to a rectangle
// on pixels or between them, or not at all. Clipped to another shape, it is filled each time.
TEST_P(KeptFillsTest, APictureDrawsWhatTheFillDraws) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grid(0, 14 * 64);  // in 1/64 of a pixel
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> translucent(1, 254);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QImage const background = Background(random);
        std::vector<QPointF> corners(3 + round % 3);
        for (QPointF& corner : corners) corner = QPointF(grid(random) / 64.0, grid(random) / 64.0);
        QColor const colour(byte(random), byte(random), byte(random),
                            round % 2 ? 255 : translucent(random));
        std::uint64_t const made = KeptFills::ForThisThread().PicturesMade();
        // Seen once, made into a picture, drawn from it: at three places a whole pixel apart.
        for (QPoint const offset : {QPoint(3, 5), QPoint(17, 9), QPoint(40, 26)}) {
            QImage expected = background;
            {
                QPainterPath path;
                path.setFillRule(Qt::WindingFill);  // FillPath's own
                path.moveTo(corners[0] + offset);
                for (std::size_t i = 1; i < corners.size(); ++i) path.lineTo(corners[i] + offset);
                path.closeSubpath();
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::Antialiasing);
                if (!GetParam().clip.isEmpty()) painter.setClipRect(GetParam().clip);
                if (GetParam().clippedToTriangle) {
                    QPainterPath triangle;
                    triangle.addPolygon(ClipTriangle());
                    triangle.closeSubpath();
                    painter.setClipPath(triangle, Qt::IntersectClip);
                }
                painter.fillPath(path, colour);
            }
            QImage drawn = background;
            {
                GraphicsContext cg(&drawn);
                if (!GetParam().clip.isEmpty()) cg.ClipToRect(GetParam().clip);
                if (GetParam().clippedToTriangle) {
                    QPolygonF const triangle = ClipTriangle();
                    cg.BeginPath();
                    cg.MoveToPoint(triangle[0]);
                    cg.AddLineToPoint(triangle[1]);
                    cg.AddLineToPoint(triangle[2]);
                    cg.ClosePath();
                    cg.Clip();
                }
                cg.SetFillColor(colour);
                cg.BeginPath();
                cg.MoveToPoint(corners[0] + offset);
                for (std::size_t i = 1; i < corners.size(); ++i)
                    cg.AddLineToPoint(corners[i] + offset);
                cg.ClosePath();
                cg.FillPath();
            }
            EXPECT_TRUE(drawn == expected) << "at " << offset.x() << ", " << offset.y();
        }
        EXPECT_EQ(KeptFills::ForThisThread().PicturesMade(),
                  made + (GetParam().clippedToTriangle ? 0 : 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptFillsTest,
                         ::testing::Values(Target{"opaque", QImage::Format_RGB32, QRectF()},
                                           Target{"translucent",
                                                  QImage::Format_ARGB32_Premultiplied, QRectF()},
                                           Target{"clipped", QImage::Format_RGB32,
                                                  QRectF(0, 0, 64, 31)},
                                           Target{"clippedBetweenPixels", QImage::Format_RGB32,
                                                  QRectF(2.5, 0.25, 50.75, 31.5)},
                                           Target{"clippedToATriangle", QImage::Format_RGB32,
                                                  QRectF(), true}),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx::platform
