/*
 * Checks what drawing contexts pass on to the graphics context beneath them, and how saves and
 * restores are kept in balance. Most tests draw on a RecordingDC and compare its list of calls, in
 * order, with an expected one; those for painters and images read pixels back instead. The save
 * count is static and so shared by all contexts, which is why the fixture resets it around each
 * test.
 */
#include "drawing/paint/DC.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "graphics/PColor.h"
#include "graphics/SBezier.h"
#include "graphics/SLine.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QuartzDC.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "platform/core/Log.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

using Calls = std::vector<std::string>;

class DCTest : public ::testing::Test {
protected:
    void SetUp() override {
        plx::test::GuiApplication();
        DC::sSave = 0;
    }
    // Some tests end with an unbalanced count, such as the -1 after an extra Restore, so it is
    // cleared here for whatever runs next.
    void TearDown() override { DC::sSave = 0; }
};

TEST_F(DCTest, MatchedSavesLeaveTheCountAndLogNothing) {
    platform::Log::Capture log;
    RecordingDC dc;
    dc.Save();
    dc.Save();
    EXPECT_EQ(DC::sSave, 2);
    dc.Restore();
    dc.Restore();
    EXPECT_EQ(DC::sSave, 0);
    EXPECT_TRUE(log.Lines().empty());

    // One Restore too many is counted as well, which takes the total below zero, and it logs
    // exactly one line.
    dc.Restore();
    EXPECT_EQ(DC::sSave, -1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("DC: Restore without matching Save"));
}

TEST_F(DCTest, SavesCountEvenWithoutAGraphicsContext) {
    QuartzDC dc;
    dc.Save();
    EXPECT_EQ(DC::sSave, 1);
    dc.Restore();
    EXPECT_EQ(DC::sSave, 0);
}

TEST_F(DCTest, StateOperationsReachTheGraphicsContext) {
    RecordingDC dc;
    // A negative width reaches the graphics context as 0.
    dc.PenSize(-3);
    dc.Dash(4);
    dc.Dash(0);
    dc.Opacity(0.5);
    dc.Antialias(Antialiasing::Off);
    dc.LineCap(platform::LineCap::Round);
    dc.Translate(SPoint(3, 4));
    Calls expected{"SetLineWidth 0",         "SetLineDash 4",    "SetLineDash 0",   "SetAlpha 0.5",
                   "SetShouldAntialias off", "SetLineCap round", "TranslateCTM 3 4"};
    EXPECT_EQ(dc.Calls(), expected);
    EXPECT_EQ(dc.GetCG()->LineWidth(), 0);
}

TEST_F(DCTest, ShadowsGetAThirdOfTheirOpacity) {
    RecordingDC dc;
    // Full opacity arrives as 1/3, recorded as 0.333, while the first three numbers pass through
    // unchanged.
    dc.Shadow(2, 3, 4, PColor::White(), 1);
    ASSERT_EQ(dc.Calls().size(), 1u);
    // White becomes 65535 / 65536 of full strength in each channel, still "#ffffff".
    EXPECT_EQ(dc.Calls()[0], "SetShadow 2 3 4 #ffffff 0.333");
    dc.NoShadow();
    EXPECT_EQ(dc.Calls()[1], "SetShadow 0 0 0 #000000 0");
}

TEST_F(DCTest, FontAndStrokeAreRemembered) {
    RecordingDC dc;
    dc.SetFont("Times", 14);
    EXPECT_EQ(dc.Font(), "Times");
    EXPECT_EQ(dc.TextSize(), 14);
    paint::Stroke(&dc, PColor::BrightRed());
    EXPECT_EQ(dc.GetStroke(), PColor::BrightRed());
    paint::Stroke(&dc, PColor::BrightBlue(), 0.5);
    paint::Fill(&dc, PColor::Yellow());
    // SetFont leaves no call in the record; the context only remembers it. A colour given without
    // an opacity is sent with 1.
    Calls expected{"SetStrokeColor #ff0000 1", "SetStrokeColor #3030ff 0.5",
                   "SetFillColor #ffff00 1"};
    EXPECT_EQ(dc.Calls(), expected);
}

TEST_F(DCTest, DrawingStateGuardsSaveAndRestore) {
    RecordingDC dc;
    {
        StDrawingState state(&dc);
        dc.PenSize(2);
        // Reset restores and saves again at once, which undoes the pen size but leaves one save
        // open. The end of the scope closes that second save, hence two pairs in the record.
        state.Reset();
        EXPECT_EQ(DC::sSave, 1);
    }
    EXPECT_EQ(DC::sSave, 0);
    Calls expected{"SaveGState", "SetLineWidth 2", "RestoreGState", "SaveGState", "RestoreGState"};
    EXPECT_EQ(dc.Calls(), expected);
    StDrawingState none(nullptr);  // no context: nothing to do
}

TEST_F(DCTest, NestedStatesKeepTheCurrentPath) {
    RecordingDC dc;
    platform::GraphicsContext& cg = *dc.GetCG();
    {
        StDrawingState outer(&dc);
        dc.Translate(SPoint(10, 10));
        {
            StDrawingState inner(&dc);
            cg.ScaleCTM(2, 2);
            cg.BeginPath();
            // The path is fixed by the transform in force while it is built: 0..5 doubled is
            // 0..10, and moved by 10 it is 10..20. Restoring the transform must not move it.
            cg.AddRect({0, 0, 5, 5});
        }
        // Back in the outer state the rectangle keeps where it was built: 10..20.
        EXPECT_TRUE(cg.PathContainsPoint({5, 5}, platform::FillRule::Winding));
    }
    EXPECT_EQ(DC::sSave, 0);
    EXPECT_TRUE(cg.CTM().isIdentity());
    // With the transform back to identity the path reads in untransformed coordinates, so the
    // point tested as 5, 5 in the outer state is now 15, 15.
    EXPECT_EQ(cg.Path().boundingRect(), QRectF(10, 10, 10, 10));
    EXPECT_TRUE(cg.PathContainsPoint({15, 15}, platform::FillRule::EvenOdd));
}

// Counts its living instances in the caller's variable, so a test can see when a guard destroys
// its context. The variable must outlive every instance.
class CountedDC : public QuartzDC {
public:
    explicit CountedDC(int& alive) : alive_(alive) { ++alive_; }
    ~CountedDC() override { --alive_; }

private:
    int& alive_;
};

TEST_F(DCTest, ACopiedGuardLeavesTheContextToTheOriginal) {
    int alive = 0;
    {
        StDC owner(std::make_unique<CountedDC>(alive));
        {
            // The copy shares the pointer but does not own it, so its end leaves the count at 1.
            StDC copy(owner);
            EXPECT_EQ(copy.Get(), owner.Get());
        }
        EXPECT_EQ(alive, 1);
        // The new context is built before the old one is destroyed, so the count touches 2 and is
        // back at 1 after the assignment.
        owner = std::make_unique<CountedDC>(alive);  // the first one goes
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(DCTest, ContextsForPaintersAndImages) {
    platform::Log::Capture log;
    // The cast picks the painter overload, since a bare nullptr would fit the image overload as
    // well. The result is a usable DC object whose graphics context is null.
    EXPECT_EQ(DC::For(static_cast<QPainter*>(nullptr))->GetCG(), nullptr);
    EXPECT_TRUE(log.Contains("DC: no CGContextRef NO"));
    QImage none;
    EXPECT_EQ(DC::For(&none)->GetCG(), nullptr);

    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter is declared before the context and so outlives it, and both end before the
        // image is read.
        QPainter painter(&image);
        std::unique_ptr<DC> dc = DC::For(&painter);
        ASSERT_NE(dc->GetCG(), nullptr);
        paint::Fill(dc.get(), SRect(5, 5, 15, 15), PColor::BrightRed());
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    {
        std::unique_ptr<DC> dc = DC::For(&image);
        paint::Fill(dc.get(), SRect(0, 0, 5, 5), PColor::Black());
        std::unique_ptr<QImage> copy = dc->CreateImage();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->pixelColor(2, 2), QColor(Qt::black));
    }
}

TEST_F(DCTest, LinesAndCurvesDrawTheirPaths) {
    RecordingDC dc;
    SLine line(0, 0, 10, 20);
    paint::Draw(&dc, line, PColor::Black(), 2);
    // Drawing with a colour and width saves around those settings, and the path is stroked inside
    // a save of its own, so neither setting reaches later drawing.
    Calls expected{"SaveGState",   "SetLineWidth 2", "SetStrokeColor #000000 1",
                   "SaveGState",   "BeginPath",      "MoveTo 0 0",
                   "LineTo 10 20", "StrokePath",     "RestoreGState",
                   "RestoreGState"};
    EXPECT_EQ(dc.Calls(), expected);

    dc.Clear();
    SBezier curve(SPoint(0, 0), SPoint(100, 100));
    // The steps build on each other: the slopes steer the control points, and the points are
    // computed from those. Here both control points land at x = 66.6667, level with the start and
    // the end.
    curve.SetSlope(0, 0);
    curve.PlaceControlPoints(0);
    curve.ComputePoints(20);
    paint::Path(&dc, curve);
    ASSERT_EQ(dc.Calls().size(), 3u);
    EXPECT_EQ(dc.Calls()[2], "CurveTo 66.6667 0 66.6667 100 100 100");

    // Fewer than two points: nothing at all.
    dc.Clear();
    SLine single;
    single.SetPoints(1);
    paint::Draw(&dc, single);
    EXPECT_TRUE(dc.Calls().empty());
}

}  // namespace
}  // namespace plx
