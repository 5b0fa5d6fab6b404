#include "platform/qt/GraphicsContext.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

#include "support/GuiApplication.h"

namespace plx::platform {
namespace {

class GraphicsContextTest : public ::testing::Test {
protected:
    void SetUp() override { plx::testing::GuiApplication(); }

    QImage Blank(int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    }
};

TEST_F(GraphicsContextTest, PathKeepsItsShapeAcrossScaleAndRestore) {
    GraphicsContext cg;
    cg.SaveGState();
    cg.ScaleCTM(2, 2);
    cg.BeginPath();
    cg.MoveToPoint({0, 0});
    cg.AddLineToPoint({10, 0});
    cg.AddLineToPoint({10, 10});
    cg.ClosePath();
    cg.RestoreGState();

    EXPECT_FALSE(cg.IsPathEmpty());
    EXPECT_EQ(cg.Path().boundingRect(), QRectF(0, 0, 20, 20));
    EXPECT_TRUE(cg.PathContainsPoint({15, 5}, FillRule::Winding));
    EXPECT_FALSE(cg.PathContainsPoint({5, 15}, FillRule::Winding));
    // Asking does not use the path up; filling does.
    EXPECT_FALSE(cg.IsPathEmpty());
    cg.FillPath();
    EXPECT_TRUE(cg.IsPathEmpty());
}

TEST_F(GraphicsContextTest, NestedStatesComeBackInOrder) {
    GraphicsContext cg;
    cg.SetLineWidth(1);
    cg.SaveGState();
    cg.SetLineWidth(2);
    cg.TranslateCTM(5, 5);
    cg.SaveGState();
    cg.SetLineWidth(3);
    cg.ScaleCTM(2, 2);
    EXPECT_EQ(cg.CTM().map(QPointF(1, 1)), QPointF(7, 7));
    cg.RestoreGState();
    EXPECT_EQ(cg.LineWidth(), 2);
    EXPECT_EQ(cg.CTM().map(QPointF(1, 1)), QPointF(6, 6));
    cg.RestoreGState();
    EXPECT_EQ(cg.LineWidth(), 1);
    EXPECT_TRUE(cg.CTM().isIdentity());
    // One restore too many changes nothing.
    cg.RestoreGState();
    EXPECT_EQ(cg.LineWidth(), 1);
    EXPECT_EQ(cg.SavedStates(), 0);
}

TEST_F(GraphicsContextTest, ArcToPointIsTangentToBothLines) {
    GraphicsContext cg;
    cg.BeginPath();
    cg.MoveToPoint({10, 0});
    cg.AddArcToPoint({0, 0}, {0, 10}, 5);
    QPainterPath path = cg.Path();
    // A line to the first tangent point, then the quarter circle about (5, 5) to (0, 5).
    EXPECT_EQ(path.elementAt(1).type, QPainterPath::LineToElement);
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(5, 0));
    EXPECT_NEAR(path.currentPosition().x(), 0, 1e-9);
    EXPECT_NEAR(path.currentPosition().y(), 5, 1e-9);
    ASSERT_EQ(path.elementCount(), 5);
    QPointF p0 = path.elementAt(1), c1 = path.elementAt(2), c2 = path.elementAt(3),
            p3 = path.elementAt(4);
    QPointF middle = (p0 + 3 * c1 + 3 * c2 + p3) / 8;
    EXPECT_NEAR(std::hypot(middle.x() - 5, middle.y() - 5), 5, 0.01);
}

TEST_F(GraphicsContextTest, ArcsTurnAsTheFlagSays) {
    struct Case {
        double start, end;
        ArcTurn turn;
        QRectF bounds;
    };
    double const pi = std::numbers::pi;
    Case const cases[] = {
        // A whole circle in either direction.
        {0, 2 * pi, ArcTurn::Clockwise, {-1, -1, 2, 2}},
        {0, 2 * pi, ArcTurn::Counterclockwise, {-1, -1, 2, 2}},
        // A quarter with growing angles (downward in a flipped view) ...
        {0, pi / 2, ArcTurn::Counterclockwise, {0, 0, 1, 1}},
        // ... and the three quarters the other way round.
        {0, pi / 2, ArcTurn::Clockwise, {-1, -1, 2, 2}},
    };
    for (Case const& c : cases) {
        GraphicsContext cg;
        cg.BeginPath();
        cg.AddArc({0, 0}, 1, c.start, c.end, c.turn);
        QRectF exact = cg.Path().boundingRect();
        EXPECT_NEAR(exact.left(), c.bounds.left(), 0.01) << c.start << " " << c.end;
        EXPECT_NEAR(exact.top(), c.bounds.top(), 0.01) << c.start << " " << c.end;
        EXPECT_NEAR(exact.right(), c.bounds.right(), 0.01) << c.start << " " << c.end;
        EXPECT_NEAR(exact.bottom(), c.bounds.bottom(), 0.01) << c.start << " " << c.end;
    }
}

TEST_F(GraphicsContextTest, EvenOddAndWindingDifferInsideAnInnerLoop) {
    GraphicsContext cg;
    cg.BeginPath();
    cg.AddRect({0, 0, 100, 100});
    cg.AddRect({25, 25, 50, 50});
    EXPECT_TRUE(cg.PathContainsPoint({50, 50}, FillRule::Winding));
    EXPECT_FALSE(cg.PathContainsPoint({50, 50}, FillRule::EvenOdd));
    EXPECT_TRUE(cg.PathContainsPoint({10, 10}, FillRule::EvenOdd));
}

TEST_F(GraphicsContextTest, DashesAreMeasuredInPoints) {
    QImage image = Blank(60, 20);
    {
        GraphicsContext cg(&image);
        cg.SetShouldAntialias(Antialiasing::Off);
        cg.SetLineWidth(4);
        cg.SetLineDash(10);
        cg.BeginPath();
        cg.MoveToPoint({0, 10});
        cg.AddLineToPoint({60, 10});
        cg.StrokePath();
    }
    // On from 0 to 10, off to 20, on to 30: whatever the pen width.
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::black));
}

TEST_F(GraphicsContextTest, ShadowFallsBesideWhatIsFilled) {
    QImage image = Blank(60, 60);
    {
        GraphicsContext cg(&image);
        cg.SetShadow({10, 10}, 0, QColor(0, 0, 0, 255));
        cg.SetFillColor(Qt::red);
        cg.FillRect({10, 10, 20, 20});
    }
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    // Below and right of the square, where only the shadow reaches.
    EXPECT_EQ(image.pixelColor(35, 35), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(45, 45), QColor(Qt::white));
}

TEST_F(GraphicsContextTest, ClipNarrowsLaterPaintingUntilRestored) {
    QImage image = Blank(40, 40);
    {
        GraphicsContext cg(&image);
        cg.SetFillColor(Qt::blue);
        cg.SaveGState();
        cg.BeginPath();
        cg.AddRect({0, 0, 20, 40});
        cg.Clip();
        cg.FillRect({0, 0, 40, 20});
        cg.RestoreGState();
        cg.FillRect({0, 30, 40, 10});
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 35), QColor(Qt::blue));
}

TEST_F(GraphicsContextTest, RecordsEveryCallInOrder) {
    std::vector<std::string> calls;
    GraphicsContext cg;
    cg.Record(&calls);
    cg.SaveGState();
    cg.SetFillColor(QColor(255, 0, 0));
    cg.BeginPath();
    cg.MoveToPoint({1.5, 2});
    cg.AddLineToPoint({3, 4});
    cg.ClosePath();
    cg.FillPath(FillRule::EvenOdd);
    cg.RestoreGState();
    std::vector<std::string> expected{
        "SaveGState", "SetFillColor #ff0000 1", "BeginPath",    "MoveTo 1.5 2", "LineTo 3 4",
        "ClosePath",  "FillPath even-odd",      "RestoreGState"};
    EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace plx::platform
