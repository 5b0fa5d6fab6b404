// The timeline's background and scale strip as pictures: both areas, three labelled bands, the
// grid at the scale's tics and a marker line; and the settings popover's controls.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "mapview/MapTestKit.h"
#include "model/NodeFacade.h"
#include "support/PixelCompare.h"
#include "views/timeline/PlxTimelineScale.h"
#include "views/timeline/PlxTimelineScribe.h"
#include "views/timeline/PlxTimelineSettingsViewController.h"

namespace plx {
namespace timeline_pictures_test {

// The two areas take 400 points and the span 600, which leaves 100 to the right of the last day.
constexpr int kWidth = 1100;
constexpr int kHeight = 420;
// Height of the scale strip at the bottom; it leaves 420 − 48 = 372 points for the bands.
constexpr double kStrip = 48;

class TimelinePictures : public mapkit::MapFixture {};

// Builds the scale and the background by hand instead of running a layout pass, so every position
// in the picture comes from the numbers below. The scale has to draw before its grid positions are
// handed to the background.
TEST_F(TimelinePictures, BackgroundBandsGridMarkerAndScale) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    NodeFacade(container).Set("TimelineScaleColor", "#5a6b7c");
    NodeFacade(container).Set("TimelineScaleColor2", "#dde4ea");
    {
        // This block makes sure that the drawing state and then the DC are destroyed before the
        // image is compared.
        std::unique_ptr<DC> dc = DC::For(&image);
        StDrawingState state(dc.get());
        // Ten days of March 2024 in 600 points, after both areas (each 200 wide).
        TimelineScaleSpan span;
        // Ten days in 600 points make 60 points a day.
        span.first = STime(3, 1, 2024);
        span.last = STime(3, 11, 2024);
        span.xNoDate = 0;
        span.xOutOfRange = 200;
        span.xStart = 400;
        span.margin = 10;
        span.width = 600;
        PlxTimelineScale scale;
        scale.SetDC(dc.get());
        scale.SetFrame(SRect(0, kHeight - kStrip, kWidth, kHeight));
        scale.SetSpan(span);

        TimelineScribeValues values;
        // The background gets the same geometry as the scale, otherwise its areas and grid would
        // not line up with the strip.
        values.xNoDate = span.xNoDate;
        values.xOutOfRange = span.xOutOfRange;
        values.xStart = span.xStart;
        values.width = span.width;
        values.margin = span.margin;
        values.background = PColor(65535, 65535, 65535);
        values.timeline = PColor(56000, 52000, 46000);
        values.bandLabel = PColor(0, 0, 0, 0.4);
        values.textSize = 12;
        // The last band ends at 372, exactly where the strip begins.
        values.bandEnds = {130, 240, 372};
        // The callback captures copies of the ends and labels, so it does not depend on these
        // locals.
        std::vector<double> const ends = values.bandEnds;
        std::vector<std::string> const labels = {"Plans", "Work", "Travel"};
        auto bands = [ends, labels](int i, SRect const& bounds, SFont const&) {
            std::size_t const at = std::size_t(i);
            // Each band is drawn 10 points higher than its stored end: band 0 covers 0 to 120,
            // band 1 120 to 230 and band 2 230 to 362. The first one has no predecessor and starts
            // at 0.
            double const top = i > 0 ? std::trunc(ends[at - 1] - 10) : 0;
            double const bottom = std::trunc(ends[at] - 10);
            SRect const rect(bounds.Left(), top, bounds.Right() + 500, bottom);
            return TimelineScribeBand{
                i, rect, SRect(rect.Left() + 10, top + 2, rect.Left() + 200, bottom), labels[at]};
        };
        // The pass as the drawing policy runs it: background and bands in their layer, the
        // scale, then the grid at the scale's tics and the markers.
        PlxTimelineScribe background(values, bands);
        background.SetDC(dc.get());
        // Stops at the top of the strip, so that the two frames meet without overlapping.
        background.SetFrame(SRect(0, 0, kWidth, kHeight - kStrip));
        background.DrawBackgroundLayer(values.background);
        scale.Draw(container);
        background.SetGridPositions(scale.GridPositions());
        background.DrawGrid();
        Node* marked = Make("marked", container);
        NodeFacade(marked).SetBoolean("TimelineMarker", true);
        NodeFacade(marked).Set("Color2", "#c03000");
        // No pass has made a record for this note, so its view, visibility, position and frame are
        // all set here; position and frame share the corner 640, 60.
        LayoutInfo record(marked);
        record.SetMapView(map);
        record.SetVisible(true);
        record.SetPosition(640, 60);
        record.SetFrame(SRect(640, 60, 822, 120));
        background.DrawTimelineMarker(&record);
    }
    test::ExpectLooksLike(image, test::FixturePicture("views/timeline", "background_and_scale"));
}

TEST_F(TimelinePictures, SettingsPopover) {
    // The view gets a fixed size before the container is shown, so that the picture does not
    // depend on a default.
    map->port = SRect(0, 0, 800, 600);
    Show(container);
    // Set after Show and before the popover is filled, so that the settings start from a known
    // width.
    map->GetLayout()->GetTimeline().SetWidth(1000);
    NodeFacade(container).Set("TimelineBandLabels", "Plans;Work;Travel");
    PlxTimelineSettingsViewController settings;
    settings.For(container, *map, 410);
    QWidget* view = settings.View();
    // At least 420 points wide; the 0 leaves the height to the size hint.
    view->resize(view->sizeHint().expandedTo(QSize(420, 0)));
    // The widget is never shown, so its style is applied explicitly before the picture is taken.
    view->ensurePolished();
    QImage const picture = view->grab().toImage();
    test::ExpectLooksLike(picture, test::FixturePicture("views/timeline", "settings_popover"));
}

}  // namespace timeline_pictures_test
}  // namespace plx
