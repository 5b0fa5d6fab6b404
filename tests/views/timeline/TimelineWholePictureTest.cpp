// The whole timeline as the running program paints it, through the drawing policy and the
// painters app/ installs: both areas, three labelled bands, the grid at the scale's tics, a
// marker, a span and an instant, and a selected note with its handles and drag feedback.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "model/NodeFacade.h"
#include "support/PixelCompare.h"
#include "views/timeline/TimelineDrawingPolicy.h"
#include "views/timeline/TimelineFixture.h"
#include "views/timeline/TimelinePaintersMade.h"

namespace plx::test {
namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 420;

class TimelineWholePicture : public TimelineFixture {};

TEST_F(TimelineWholePicture, AreasBandsGridMarkerBarsAndASelectedNote) {
    NodeFacade facade(box);
    facade.SetTime("TimelineStart", Day(0));
    facade.SetTime("TimelineEnd", Day(60));
    facade.Set("TimelineBandLabels", "Plans;Work;Travel");
    facade.Set("TimelineScaleColor", "#5a6b7c");
    facade.Set("TimelineScaleColor2", "#dde4ea");
    Node* span = Dated("Garden plan", 3, 20, 0);
    NodeFacade(span).Set("Color2", "#2050a0");
    Node* marked = Dated("Launch", 12, std::nan(""), 1);
    NodeFacade(marked).SetBoolean("TimelineMarker", true);
    NodeFacade(marked).Set("Color2", "#c03000");
    Node* picked = Dated("Trip north", 30, 45, 2);
    NodeFacade(picked).Set("Color2", "#208040");
    Dated("Someday", std::nan(""));
    Dated("Long ago", -300, -200, 0);
    PassTwice();
    Info(picked)->Select();
    Info(picked)->SetTracking(kTimelineBody);

    TimelineDrawingPolicy drawing(MadeTimelinePainters());
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        std::unique_ptr<DC> dc = DC::For(&image);
        drawing.SetDC(dc.get());
        drawing.Finish(host.map, box, SRect(0, 0, kWidth, kHeight));
        // Each item paints in its own coordinates, at its frame.
        for (Node* note : {span, marked, picked}) {
            LayoutInfo* info = Info(note);
            StDrawingState state(dc.get());
            dc->GetCG()->TranslateCTM(info->Frame().Left(), info->Frame().Top());
            drawing.SetDC(dc.get());
            drawing.Draw(info, info->Frame(), host.map, info->IsSelected(), true);
        }
    }
    Info(picked)->SetTracking(0);
    // The strip's tics became the grid, and the three bands their labels.
    EXPECT_FALSE(Timeline().GridPositions().empty());
    ASSERT_NE(drawing.Scribe(), nullptr);
    EXPECT_EQ(drawing.Scribe()->NumberOfBands(), 3);
    ExpectLooksLike(image, FixturePicture("views/timeline", "whole_timeline"));
}

}  // namespace
}  // namespace plx::test
