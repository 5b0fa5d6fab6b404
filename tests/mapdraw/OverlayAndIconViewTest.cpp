/*
 * Renders the map's overlay and a note's icon view into images, without showing a window, and
 * checks what they draw. The overlay is tested against a parent widget: it lets hits through,
 * hands its drawing to a tracking object and logs when it is not the topmost view. The icon view
 * is compared with itself before and after it is given a note.
 */
#include "mapdraw/PlxOverlayView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "drawing/paint/DC.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapItemPainters.h"
#include "mapdraw/PlxIconView.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/Log.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

class CountingTracking : public IOverlayTracking {
public:
    // Counts a call only if it brings a drawing context, so a count of 1 proves both.
    void DrawRubberBand(DC* dc, PlxOverlayView&) override { drawn += dc ? 1 : 0; }
    int drawn = 0;
};

TEST(OverlayViewTest, TheOverlayIsNeverHitAndDrawsTheRubberBand) {
    test::WidgetApplication();
    QWidget map;
    PlxOverlayView overlay(QRectF(0, 0, 100, 100), &map);
    EXPECT_EQ(overlay.HitTest(QPointF(10, 10)), nullptr);
    CountingTracking tracking;
    overlay.SetTracking(&tracking);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    overlay.render(&image);
    EXPECT_EQ(tracking.drawn, 1);
}

TEST(OverlayViewTest, ValidateNamesTheViewsAboveTheOverlay) {
    test::WidgetApplication();
    QWidget map;
    PlxOverlayView overlay(QRectF(0, 0, 100, 100), &map);
    {
        platform::Log::Capture log;
        overlay.Validate();
        EXPECT_TRUE(log.Lines().empty());
    }
    // Qt puts a later child above its earlier siblings, so creating this view is enough to cover
    // the overlay.
    platform::PView above(QRectF(0, 0, 10, 10), &map);
    {
        platform::Log::Capture log;
        overlay.Validate();
        EXPECT_TRUE(log.Contains("overlay is beneath "));
        EXPECT_FALSE(log.Contains("overlay is missing."));
    }
    // Has no parent, which is the case reported as missing rather than beneath.
    PlxOverlayView alone;
    platform::Log::Capture log;
    alone.Validate();
    EXPECT_TRUE(log.Contains("overlay is missing."));
}

TEST(IconViewTest, TheViewDrawsItsNotesIconThroughItsPolicy) {
    test::WidgetApplication();
    auto document = std::make_unique<Hypertext>();
    Node* note = Node::Create("note", document->GetRoot(), nullptr, 0, 0, false);
    PlxIconView view(QRectF(0, 0, 32, 32), nullptr, [] {
        auto policy = std::make_unique<MapDrawingPolicy>();
        policy->SetPainting(MapItemPainting());
        return policy;
    });
    ASSERT_NE(view.Policy(), nullptr);
    EXPECT_EQ(PlxIconView().Policy(), nullptr);
    QImage blank(32, 32, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    // The view is rendered once without a note as a baseline, so its background cannot pass for
    // the icon.
    QImage without = blank;
    view.render(&without);
    view.SetNode(note);
    QImage with = blank;
    view.render(&with);
    EXPECT_NE(with, without);
}

}  // namespace
}  // namespace plx
