// Dash patterns set with a phase and the miter limit, through the drawing context's graphics
// context: lengths in points whatever the pen width, the phase shifting the pattern back along
// the line, and patterns that cannot be drawn making lines solid.

#include <gtest/gtest.h>

#include <QImage>

#include <limits>
#include <vector>

#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/RecordingDC.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

// A horizontal line at y = 5 from x = 0 to 60, pen width 2, butt ends, no smoothing; answers
// which of the pixels along it were painted.
std::vector<bool> DashedRow(double phase, std::vector<double> const& pattern) {
    Offscreen offscreen(SRect(0, 0, 60, 10));
    {
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        paint::Fill(dc.get(), SRect(0, 0, 60, 10), PColor::White());
        platform::GraphicsContext* cg = dc->GetCG();
        dc->Antialias(Antialiasing::Off);
        dc->PenSize(2);
        dc->LineCap(platform::LineCap::Butt);
        cg->SetStrokeColor(Qt::black);
        cg->SetLineDash(phase, pattern);
        cg->BeginPath();
        cg->MoveToPoint(QPointF(0, 5));
        cg->AddLineToPoint(QPointF(60, 5));
        cg->StrokePath();
    }
    offscreen.Finish();
    QImage image = offscreen.Image().convertToFormat(QImage::Format_ARGB32);
    std::vector<bool> row;
    for (int x = 0; x < 60; ++x) row.push_back(qGray(image.pixel(x, 5)) < 128);
    return row;
}

class DashPatternTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::GuiApplication(); }
};

TEST_F(DashPatternTest, LengthsAreInPointsAndThePhaseShiftsThePattern) {
    // (6, 6) at phase 0: on for x in [0, 6), off in [6, 12), ... whatever the pen's width.
    std::vector<bool> plain = DashedRow(0, {6, 6});
    EXPECT_TRUE(plain[1]);
    EXPECT_TRUE(plain[4]);
    EXPECT_FALSE(plain[7]);
    EXPECT_FALSE(plain[10]);
    EXPECT_TRUE(plain[13]);
    // Phase 3 starts three points into the pattern: on [0, 3), off [3, 9), on [9, 15).
    std::vector<bool> shifted = DashedRow(3, {6, 6});
    EXPECT_TRUE(shifted[1]);
    EXPECT_FALSE(shifted[4]);
    EXPECT_FALSE(shifted[7]);
    EXPECT_TRUE(shifted[10]);
    // A pattern of four entries: 17 on, 4 off, 4 on, 4 off.
    std::vector<bool> dotDash = DashedRow(0, {17, 4, 4, 4});
    EXPECT_TRUE(dotDash[15]);
    EXPECT_FALSE(dotDash[19]);
    EXPECT_TRUE(dotDash[23]);
    EXPECT_FALSE(dotDash[27]);
    EXPECT_TRUE(dotDash[30]);
}

TEST_F(DashPatternTest, PatternsThatCannotBeDrawnGiveSolidLines) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    for (std::vector<double> const& pattern :
         std::vector<std::vector<double>>{{}, {0, 0}, {-2, 4}, {nan, 3}, {inf, 2}}) {
        std::vector<bool> row = DashedRow(0, pattern);
        for (int x = 0; x < 60; ++x) EXPECT_TRUE(row[x]) << "x = " << x;
    }
    // A phase that is no number starts the pattern at its beginning.
    std::vector<bool> row = DashedRow(nan, {6, 6});
    EXPECT_TRUE(row[1]);
    EXPECT_FALSE(row[7]);
}

TEST_F(DashPatternTest, TheRecordShowsPhasePatternAndMiterLimit) {
    RecordingDC dc;
    dc.GetCG()->SetLineDash(5.5, {27, 4});
    dc.GetCG()->SetMiterLimit(20);
    dc.GetCG()->SetLineDash(0, {});
    std::vector<std::string> expected{"SetLineDash phase 5.5 pattern 27 4", "SetMiterLimit 20",
                                      "SetLineDash phase 0 pattern"};
    EXPECT_EQ(dc.Calls(), expected);
}

}  // namespace
}  // namespace plx
