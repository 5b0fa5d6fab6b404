/*
 * Checks the path calls that SPolygon and the control gradients record. Vertices are added first;
 * Paint, Frame and Clip then each build the whole path afresh from them, close it and use it. With
 * fewer than two vertices there is no path at all.
 */
#include "drawing/paint/SPolygon.h"

#include <gtest/gtest.h>

#include "drawing/paint/Gradient.h"
#include "drawing/paint/RecordingDC.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

using Calls = std::vector<std::string>;

class SPolygonTest : public ::testing::Test {
protected:
    void SetUp() override { plx::testing::GuiApplication(); }
    RecordingDC dc;
};

TEST_F(SPolygonTest, OneVertexDrawsAndClipsNothing) {
    SPolygon one;
    one.Add(5, 5);
    one.Paint(&dc);
    one.Frame(&dc);
    one.Clip(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(SPolygonTest, IsAlwaysClosed) {
    SPolygon two;
    two.Add(0, 0);
    two.Add(SPoint(10, 0));
    // Even two vertices are closed, so the outline runs from (0, 0) to (10, 0) and back.
    two.Frame(&dc);
    EXPECT_EQ(dc.Calls(),
              (Calls{"BeginPath", "MoveTo 0 0", "LineTo 10 0", "ClosePath", "StrokePath"}));
    dc.Clear();
    SPolygon triangle;
    for (SPoint p : {SPoint(0, 0), SPoint(10, 0), SPoint(5, 8)}) triangle.Add(p);
    triangle.Paint(&dc);
    // The path appears a second time in the recording because filling uses up the current path.
    triangle.Clip(&dc);
    EXPECT_EQ(dc.Calls(), (Calls{"BeginPath", "MoveTo 0 0", "LineTo 10 0", "LineTo 5 8",
                                 "ClosePath", "FillPath winding", "BeginPath", "MoveTo 0 0",
                                 "LineTo 10 0", "LineTo 5 8", "ClosePath", "Clip winding"}));
}

TEST_F(SPolygonTest, SetPointsKeepsAtLeastTwoVertices) {
    SPolygon polygon;
    // A count of 1 is raised to 2, whereas clear goes down to 0.
    polygon.SetPoints(1);
    EXPECT_EQ(polygon.Points(), 2);
    polygon.clear();
    EXPECT_EQ(polygon.Points(), 0);
}

TEST_F(SPolygonTest, ControlsShadeFromWhiteToGray) {
    Gradient::ForControl(&dc, SRect(0, 0, 10, 20));
    // The centre lies a quarter of the way in, at (10, 10), and the radius reaches the far corner
    // at (40, 40): 30 times the square root of 2 is 42.4264.
    Gradient::RadialForControl(&dc, SRect(0, 0, 40, 40));
    EXPECT_EQ(dc.Calls(),
              (Calls{"SaveGState", "ClipToRect 0 0 10 20",
                     "DrawLinearGradient #ffffff 1 #bbbbbb 1 5 0 5 20", "RestoreGState",
                     "SaveGState", "ClipToRect 0 0 40 40",
                     "DrawRadialGradient #ffffff 1 #bbbbbb 1 10 10 42.4264", "RestoreGState"}));
}

}  // namespace
}  // namespace plx
